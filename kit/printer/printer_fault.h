// The ways a printer can fail, and the message each one shows on the fatal
// error screen. Every failure of the paper stream, whatever reaches the paper
// (a device, a file, a spooler), is told as one of these.
#pragma once

#include <string_view>

namespace kit {

enum class PrinterFault {
  device_unavailable,
  device_timeout,
  out_of_paper,
  device_fault,
  io_error
};

// "Device unavailable", "Device timeout", "Out of paper", "Device fault", "Device I/O error".
std::string_view fault_message(PrinterFault fault);

}  // namespace kit
