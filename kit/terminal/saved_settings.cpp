// Encoding and checking the settings a hand-over passes on.
#include "kit/terminal/saved_settings.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>

namespace kit {

namespace {

constexpr int kStartTimeField = 22;
// Field 22 ends well within this: the name is at most 16 bytes, each field at most 20 digits.
constexpr std::size_t kStatLineSize = 1024;
constexpr int kFirstFieldAfterName = 3;  // the name (field 2) is the last thing in parentheses

// Reads a whole decimal number at the front of `text` and the separator behind it.
template <typename Number>
bool take_number(std::string_view& text, Number& value, char separator) {
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end == text.data() || end == text.data() + text.size() ||
      *end != separator) {
    return false;
  }
  text.remove_prefix(static_cast<std::size_t>(end - text.data()) + 1);
  return true;
}

}  // namespace

std::optional<unsigned long long> start_time_from_stat(std::string_view stat_line) {
  const auto name_end = stat_line.rfind(')');
  if (name_end == std::string_view::npos) return std::nullopt;
  std::string_view rest = stat_line.substr(name_end + 1);
  for (int field = kFirstFieldAfterName; field <= kStartTimeField; ++field) {
    const auto begin = rest.find_first_not_of(' ');
    if (begin == std::string_view::npos) return std::nullopt;
    rest.remove_prefix(begin);
    const auto end = rest.find_first_of(" \n");
    if (field == kStartTimeField) {
      const std::string_view digits = rest.substr(0, end);
      unsigned long long value = 0;
      const auto [stop, error] =
          std::from_chars(digits.data(), digits.data() + digits.size(), value);
      if (error != std::errc() || stop != digits.data() + digits.size()) return std::nullopt;
      return value;
    }
    if (end == std::string_view::npos) return std::nullopt;
    rest.remove_prefix(end);
  }
  return std::nullopt;
}

ProcessIdentity own_process() {
  ProcessIdentity own{static_cast<long>(getpid()), 0};
  // Read with plain calls: a file stream would bring the locales into every program.
  const int fd = open("/proc/self/stat", O_RDONLY | O_CLOEXEC);
  if (fd < 0) return own;
  char line[kStatLineSize];
  ssize_t size = 0;
  while ((size = read(fd, line, sizeof line)) < 0 && errno == EINTR) {
  }
  close(fd);
  if (size <= 0) return own;
  own.start_time =
      start_time_from_stat(std::string_view(line, static_cast<std::size_t>(size))).value_or(0);
  return own;
}

std::string encode_saved_settings(const termios& settings, const ProcessIdentity& writer) {
  std::string text = std::to_string(writer.pid) + ":" + std::to_string(writer.start_time) + ":";
  // Two hex digits a byte.
  constexpr char kHexDigits[] = "0123456789abcdef";
  const auto* bytes = reinterpret_cast<const unsigned char*>(&settings);
  for (std::size_t i = 0; i < sizeof(termios); ++i) {
    text += kHexDigits[bytes[i] >> 4];
    text += kHexDigits[bytes[i] & 0xF];
  }
  return text;
}

std::optional<termios> decode_saved_settings(std::string_view text, const ProcessIdentity& reader) {
  ProcessIdentity writer;
  if (!take_number(text, writer.pid, ':') || !take_number(text, writer.start_time, ':')) {
    return std::nullopt;
  }
  if (writer != reader || text.size() != 2 * sizeof(termios)) return std::nullopt;
  termios settings{};
  auto* bytes = reinterpret_cast<unsigned char*>(&settings);
  for (std::size_t i = 0; i < sizeof(termios); ++i) {
    const char* pair = text.data() + 2 * i;
    const auto [end, error] = std::from_chars(pair, pair + 2, bytes[i], 16);
    if (error != std::errc() || end != pair + 2) return std::nullopt;
  }
  return settings;
}

}  // namespace kit
