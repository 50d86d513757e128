// The paper as a path: a printer device (/dev/usb/lp0, /dev/lp0), a named pipe,
// or a plain file that each run appends to. A device or pipe gets every send
// at once, a plain file every line whole; a character not taken within the
// timeout, a full disk and the printer's own status are told apart as faults.
#pragma once

#include <chrono>
#include <optional>
#include <string>

#include "kit/printer/printer_sink.h"

namespace kit {

// Opens the path for writing, appending, created 0644 when missing, except in
// /dev or below it (the folder as resolved), where a missing path is a printer
// that is not there. A named pipe without a reader, and a plain file locked by
// another run, are waited for until the timeout; the lock is held for the run.
PrinterSinkOpening open_device_sink(const std::string& path, std::chrono::milliseconds timeout);

// The fault a parallel printer's status byte (as LPGETSTATUS gives it) tells
// of, or nothing when it tells of none.
std::optional<PrinterFault> fault_from_printer_status(int status);

}  // namespace kit
