// Reading OVENCRAFT_PRINTER and OVENCRAFT_PRINTER_TIMEOUT and opening the sink
// they name. Paths are taken as given: no shell, no expansion, a relative path
// is relative to the current folder. A path that happens to be called "cups"
// is reached as "./cups".
#include "kit/printer/printer_destination.h"

#include <csignal>
#include <cstdlib>
#include <string>
#include <string_view>

#include "kit/printer/printer_cups_sink.h"
#include "kit/printer/printer_device_sink.h"
#include "kit/printer/printer_timeout.h"

namespace kit {

namespace {

constexpr std::string_view cups_word = "cups";
constexpr std::string_view cups_prefix = "cups:";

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
  // The programs and the command line refuse a value that gives no timeout at their start.
  destination.timeout = printer_timeout_from(timeout).value_or(default_printer_timeout);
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
                             std::getenv(kPrinterTimeoutVariable));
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
