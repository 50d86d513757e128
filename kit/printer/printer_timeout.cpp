// The number is read with strtod, not the floating-point from_chars, which
// would bring libm into the programs; what strtod takes beyond a plain decimal
// number (a sign, hexadecimal, "inf", "nan") is refused before it reads.
#include "kit/printer/printer_timeout.h"

#include <cstdio>
#include <cstdlib>

#include "kit/console/refusal_name.h"

namespace kit {

namespace {

constexpr double kFewestSeconds = 0.1;
constexpr double kMostSeconds = 86'400;

std::string_view trimmed(std::string_view text) {
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(" \t");
  return text.substr(first, last - first + 1);
}

// The value between quotes, anything unprintable shown as '?', as the
// refusal shows what the user typed.
std::string quoted(std::string_view value) {
  std::string text = "'";
  for (unsigned char c : value) text += c >= 32 && c < 127 ? static_cast<char>(c) : '?';
  return text + "'";
}

}  // namespace

std::optional<std::chrono::milliseconds> printer_timeout_from(const char* value) {
  if (value == nullptr || *value == '\0') return default_printer_timeout;
  const std::string number(trimmed(value));
  const bool plain = !number.empty() &&
                     (number.front() == '.' || (number.front() >= '0' && number.front() <= '9')) &&
                     number.find_first_not_of("0123456789.eE+-") == std::string::npos;
  if (!plain) return std::nullopt;
  char* end = nullptr;
  const double seconds = std::strtod(number.c_str(), &end);
  if (end != number.c_str() + number.size()) return std::nullopt;
  if (!(seconds >= kFewestSeconds && seconds <= kMostSeconds)) return std::nullopt;
  // Rounded up by hand: std::ceil would make every program load the maths library.
  const double milliseconds = seconds * 1000;
  auto whole = static_cast<long long>(milliseconds);
  if (static_cast<double>(whole) < milliseconds) ++whole;
  return std::chrono::milliseconds(whole);
}

std::optional<std::string> printer_timeout_refusal(const char* value) {
  if (printer_timeout_from(value)) return std::nullopt;
  return std::string(kPrinterTimeoutVariable) + " is " + quoted(value) +
         ", not a number of seconds from 0.1 to 86400";
}

void refuse_unusable_printer_timeout(std::string_view program_name) {
  const auto refusal = printer_timeout_refusal(std::getenv(kPrinterTimeoutVariable));
  if (!refusal) return;
  std::fprintf(stderr, "%s: %s\n", refusal_name(program_name).c_str(), refusal->c_str());
  std::exit(1);
}

}  // namespace kit
