// The messages of the printer faults, exactly as the fatal error screen shows them.
#include "kit/printer/printer_fault.h"

#include <cstdio>
#include <cstdlib>

namespace kit {

std::string shown_name(std::string_view name) {
  std::string text;
  for (const unsigned char c : name) text += c >= 32 && c < 127 ? static_cast<char>(c) : '?';
  return text;
}

std::string_view fault_message(PrinterFault fault) {
  switch (fault) {
    case PrinterFault::device_unavailable:
      return "Device unavailable";
    case PrinterFault::device_timeout:
      return "Device timeout";
    case PrinterFault::out_of_paper:
      return "Out of paper";
    case PrinterFault::device_fault:
      return "Device fault";
    case PrinterFault::io_error:
      return "Device I/O error";
  }
  // Reached only with a value that is none of the enumerators, as from a cast.
  std::fprintf(stderr, "fault_message: unknown printer fault %d\n", static_cast<int>(fault));
  std::abort();
}

}  // namespace kit
