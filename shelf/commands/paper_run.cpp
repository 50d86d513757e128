// The run's sink is the one the environment names, wrapped so that the lines
// it takes are counted; a sheet holds 66 of them, as the printers are set up.
// A failure is thrown out of the port, so that the port is left at once and a
// spooled job that was begun is cancelled.
#include "shelf/commands/paper_run.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <utility>
#include <variant>

#include "kit/printer/printer_destination.h"
#include "kit/printer/printer_timeout.h"
#include "shelf/commands/output.h"

namespace shelf {

namespace {

constexpr int kLinesOnASheet = 66;

// Passes everything on to the sink it wraps, counting the line ends.
class CountingSink final : public kit::PrinterSink {
 public:
  CountingSink(std::unique_ptr<kit::PrinterSink> sink, int& lines)
      : sink_(std::move(sink)), lines_(lines) {}
  std::optional<kit::PrinterFault> send(std::string_view bytes) override {
    lines_ += static_cast<int>(std::count(bytes.begin(), bytes.end(), '\n'));
    return sink_->send(bytes);
  }
  std::optional<kit::PrinterFault> finish() override { return sink_->finish(); }
  void name_job(std::string_view title) override { sink_->name_job(title); }

 private:
  std::unique_ptr<kit::PrinterSink> sink_;
  int& lines_;
};

struct RunFailed {
  kit::PrinterFailure failure;
};

// The destination as OVENCRAFT_PRINTER names it, or the default one.
std::string destination_named(const kit::PrinterDestination& destination) {
  switch (destination.route) {
    case kit::PrinterRoute::cups_default:
      return "the default CUPS destination";
    case kit::PrinterRoute::cups_queue:
      return "cups:" + kit::shown_name(destination.name);
    case kit::PrinterRoute::device_path:
      return kit::shown_name(destination.name);
  }
  std::abort();
}

// A failure the sink told no cause of (one on the way, not at the opening),
// as the destination and what the fault means there.
std::string cause_of(const kit::PrinterFailure& failure,
                     const kit::PrinterDestination& destination) {
  if (!failure.cause.empty()) return failure.cause;
  const std::string where = destination_named(destination);
  switch (failure.fault) {
    case kit::PrinterFault::device_timeout:
      return where + " took nothing in time (OVENCRAFT_PRINTER_TIMEOUT sets the seconds)";
    case kit::PrinterFault::out_of_paper:
      return where + " is out of paper (or, for a file, its disk is full)";
    case kit::PrinterFault::device_fault:
      return where + " reports a fault: see to the printer";
    case kit::PrinterFault::device_unavailable:
      return where + " went away while printing";
    case kit::PrinterFault::io_error:
      return where + " failed with an input/output error";
  }
  std::abort();
}

std::string counted(int count, std::string_view what) {
  return std::to_string(count) + " " + std::string(what) + (count == 1 ? "" : "s");
}

}  // namespace

int print_on_paper(const PaperRun& run, const std::function<void(kit::PrinterPort&)>& print_on) {
  if (const auto refusal =
          kit::printer_timeout_refusal(std::getenv(kit::kPrinterTimeoutVariable))) {
    return refuse_usage(*refusal);
  }
  const kit::PrinterDestination destination = kit::printer_destination_from_environment();
  int lines = 0;
  try {
    kit::PrinterPort printer(
        kit::PrinterFailureHandler(
            [](const kit::PrinterFailure& failure, kit::CallSite) { throw RunFailed{failure}; }),
        [&]() -> kit::PrinterSinkOpening {
          kit::PrinterSinkOpening opening = kit::open_printer_destination(destination);
          if (auto* sink = std::get_if<std::unique_ptr<kit::PrinterSink>>(&opening)) {
            return std::make_unique<CountingSink>(std::move(*sink), lines);
          }
          return opening;
        });
    print_on(printer);
  } catch (const RunFailed& failed) {
    return refuse(kPrinterFailed, cause_of(failed.failure, destination));
  }
  if (!run.quiet) {
    const int sheets = (lines + kLinesOnASheet - 1) / kLinesOnASheet;
    tell("sent " + std::string(run.title) + " (" + counted(lines, "line") + ", " +
         counted(sheets, "sheet") + ") to " + destination_named(destination));
  }
  return kDone;
}

}  // namespace shelf
