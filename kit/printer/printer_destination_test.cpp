// Reading where the paper goes from OVENCRAFT_PRINTER and
// OVENCRAFT_PRINTER_TIMEOUT, and the faults told by a queue's state and a
// parallel printer's status byte.
#include "kit/printer/printer_destination.h"

#include <gtest/gtest.h>
#include <linux/lp.h>

#include <optional>

#include "kit/printer/printer_cups_sink.h"
#include "kit/printer/printer_device_sink.h"

namespace kit {
namespace {

using std::chrono::milliseconds;

// The two variables' values go in as plain arguments, so these cases run without touching the
// process environment or opening a sink.
TEST(PrinterDestination, NamesACupsDestinationOrAPath) {
  struct Case {
    const char* printer;
    PrinterRoute route;
    const char* name;
  };
  // The colon decides between queue and path: "cups:ovtest" loses its five-character prefix and
  // leaves "ovtest", while "cupsfile" matches neither the bare word nor the prefix and stays a
  // path. "cups:" leaves an empty name, which falls back to the default destination.
  const Case cases[] = {
      {nullptr, PrinterRoute::cups_default, ""},
      {"", PrinterRoute::cups_default, ""},
      {"cups", PrinterRoute::cups_default, ""},
      {"cups:", PrinterRoute::cups_default, ""},
      {"cups:ovtest", PrinterRoute::cups_queue, "ovtest"},
      {"/dev/usb/lp0", PrinterRoute::device_path, "/dev/usb/lp0"},
      {"paper.txt", PrinterRoute::device_path, "paper.txt"},
      {"./cups", PrinterRoute::device_path, "./cups"},
      {"cupsfile", PrinterRoute::device_path, "cupsfile"},
      {"~/$HOME paper", PrinterRoute::device_path, "~/$HOME paper"},
  };
  for (const Case& c : cases) {
    const PrinterDestination destination = printer_destination(c.printer, nullptr);
    EXPECT_EQ(destination.route, c.route) << (c.printer ? c.printer : "unset");
    EXPECT_EQ(destination.name, c.name) << (c.printer ? c.printer : "unset");
  }
}

// The timeout is worked out before the route and does not depend on it, so the path "x" serves for
// both checks; "0.5" seconds becomes 500 ms.
TEST(PrinterDestination, TheTimeoutIsTheVariablesOrThirtySeconds) {
  EXPECT_EQ(printer_destination("x", "0.5").timeout, milliseconds{500});
  EXPECT_EQ(printer_destination("x", nullptr).timeout, milliseconds{30'000});
}

// Only the paper stops a run before it starts: a paused queue keeps the job.
TEST(PrinterDestination, QueueStateReasonsToldBeforeARun) {
  // A reason counts anywhere in the comma-separated list and with an -error or -warning ending or
  // none, but a -report ending is no fault.
  const std::pair<const char*, std::optional<PrinterFault>> cases[] = {
      {"none", std::nullopt},
      {"", std::nullopt},
      {"media-empty-error", PrinterFault::out_of_paper},
      {"media-empty", PrinterFault::out_of_paper},
      {"toner-low-warning,media-needed-warning", PrinterFault::out_of_paper},
      {"media-empty-report", std::nullopt},
      {"media-jam-error", std::nullopt},
      {"paused", std::nullopt},
      {"media-empty-error,paused", PrinterFault::out_of_paper},
  };
  for (const auto& [reasons, fault] : cases) {
    EXPECT_EQ(fault_from_state_reasons(reasons), fault) << reasons;
  }
}

TEST(PrinterDestination, ParallelStatusByteTellsPaperOutOffLineAndFault) {
  // LP_PERRORP is active low: the bit is set while the printer reports no error, so a ready status
  // has it on.
  const int ready = LP_PERRORP | LP_PSELECD;
  // The cases fix the precedence: paper out wins even when the printer is also deselected, and
  // status 0, deselected with the error line active, is a timeout rather than a device fault. Busy
  // alone is no fault.
  const std::pair<int, std::optional<PrinterFault>> cases[] = {
      {ready, std::nullopt},
      {ready | LP_PBUSY, std::nullopt},
      {LP_PSELECD | LP_POUTPA, PrinterFault::out_of_paper},
      {LP_POUTPA, PrinterFault::out_of_paper},
      {0, PrinterFault::device_timeout},
      {LP_PSELECD, PrinterFault::device_fault},
  };
  for (const auto& [status, fault] : cases) {
    EXPECT_EQ(fault_from_printer_status(status), fault) << "status " << status;
  }
}

}  // namespace
}  // namespace kit
