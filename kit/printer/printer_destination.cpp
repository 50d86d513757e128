// Reading OVENCRAFT_PRINTER and OVENCRAFT_PRINTER_TIMEOUT and opening the sink
// they name. Paths are taken as given: no shell, no expansion, a relative path
// is relative to the current folder. A path that happens to be called "cups"
// is reached as "./cups".
#include "kit/printer/printer_destination.h"

#include <climits>
#include <cmath>
#include <csignal>
#include <cstdlib>
#include <string>
#include <string_view>

#include "kit/printer/printer_cups_sink.h"
#include "kit/printer/printer_device_sink.h"

namespace kit {

namespace {

constexpr std::string_view cups_word = "cups";
constexpr std::string_view cups_prefix = "cups:";

std::string_view trimmed(std::string_view text) {
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(" \t");
  return text.substr(first, last - first + 1);
}

std::chrono::milliseconds printer_timeout(const char* value) {
  if (value == nullptr) return default_printer_timeout;
  const std::string_view text = trimmed(value);
  // Digits, a point and an exponent only (no sign in front, no hexadecimal, no
  // words): strtod, not the floating-point from_chars, which would bring libm in.
  if (text.empty() || text.front() == '+' ||
      text.find_first_not_of("0123456789.eE+-") != std::string_view::npos) {
    return default_printer_timeout;
  }
  const std::string number(text);
  char* end = nullptr;
  const double seconds = std::strtod(number.c_str(), &end);  // too large: infinite, below
  if (end != number.c_str() + number.size()) return default_printer_timeout;
  if (!std::isfinite(seconds) || seconds <= 0) return default_printer_timeout;
  const double milliseconds = std::ceil(seconds * 1000);
  return std::chrono::milliseconds(milliseconds >= INT_MAX ? INT_MAX
                                                           : static_cast<long long>(milliseconds));
}

// A write past the file size limit then fails with EFBIG, and a write to a
// printer that went away with EPIPE, instead of ending the program mid-line.
void ignore_failed_write_signals() {
  struct sigaction ignore = {};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  sigaction(SIGPIPE, &ignore, nullptr);
  sigaction(SIGXFSZ, &ignore, nullptr);
}

}  // namespace

PrinterDestination printer_destination(const char* printer, const char* timeout) {
  PrinterDestination destination;
  destination.timeout = printer_timeout(timeout);
  const std::string_view name = printer == nullptr ? std::string_view{} : printer;
  if (name.empty() || name == cups_word) {
    destination.route = PrinterRoute::cups_default;
  } else if (name.starts_with(cups_prefix)) {
    destination.name = name.substr(cups_prefix.size());
    destination.route =
        destination.name.empty() ? PrinterRoute::cups_default : PrinterRoute::cups_queue;
  } else {
    destination.route = PrinterRoute::device_path;
    destination.name = name;
  }
  return destination;
}

PrinterDestination printer_destination_from_environment() {
  return printer_destination(std::getenv("OVENCRAFT_PRINTER"),
                             std::getenv("OVENCRAFT_PRINTER_TIMEOUT"));
}

PrinterSinkOpening open_printer_destination(const PrinterDestination& destination) {
  ignore_failed_write_signals();
  if (destination.route == PrinterRoute::device_path) {
    return open_device_sink(destination.name, destination.timeout);
  }
  return open_cups_sink(destination.name, destination.timeout);
}

PrinterSinkOpener environment_printer_opener() {
  return [] { return open_printer_destination(printer_destination_from_environment()); };
}

}  // namespace kit
