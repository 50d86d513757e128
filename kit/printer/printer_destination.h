// Where the paper goes, as the environment says: OVENCRAFT_PRINTER names a
// CUPS destination ("cups", "cups:NAME", or unset for the default one) or a
// path (a printer device, a named pipe or a plain file), and
// OVENCRAFT_PRINTER_TIMEOUT gives the seconds a printer may take to accept a
// character (kit/printer/printer_timeout.h). The environment is read
// when a run opens, at its first character.
#pragma once

#include <chrono>
#include <string>

#include "kit/printer/printer_sink.h"

namespace kit {

enum class PrinterRoute { cups_default, cups_queue, device_path };

struct PrinterDestination {
  PrinterRoute route = PrinterRoute::cups_default;
  std::string name;  // the queue or the path; empty for the default destination
  std::chrono::milliseconds timeout{0};

  bool operator==(const PrinterDestination&) const = default;
};

// From the values of the two variables, nullptr standing for an unset one.
PrinterDestination printer_destination(const char* printer, const char* timeout);
PrinterDestination printer_destination_from_environment();

// Opens the sink of the destination. Ignores SIGPIPE and SIGXFSZ for the whole
// process first (a hand-over sets them back to their defaults), so that a
// printer that goes away, or a file that reaches the size limit, is a fault
// and not the end of the program.
PrinterSinkOpening open_printer_destination(const PrinterDestination& destination);

// The opener of a port that prints where the environment says at each run.
PrinterSinkOpener environment_printer_opener();

}  // namespace kit
