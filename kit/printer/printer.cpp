// The printer port: the stream rules produce the bytes of each operation, and
// the port hands them to the sink line by line, opening it at the first byte
// of a run. A fault closes the sink before the handler is called, so a
// handler that ends the program leaves no half-open job behind.
#include "kit/printer/printer.h"

#include <utility>

#include "kit/printer/printer_destination.h"

namespace kit {

PrinterPort::PrinterPort(PrinterFaultHandler on_fault)
    : PrinterPort(std::move(on_fault), environment_printer_opener()) {}

PrinterPort::PrinterPort(PrinterFailureHandler on_failure)
    : PrinterPort(std::move(on_failure), environment_printer_opener()) {}

PrinterPort::PrinterPort(PrinterFaultHandler on_fault, PrinterSinkOpener open_sink)
    : PrinterPort(PrinterFailureHandler([on_fault = std::move(on_fault)](
                                            const PrinterFailure& failure, CallSite where) {
                    on_fault(failure.fault, where);
                  }),
                  std::move(open_sink)) {}

PrinterPort::PrinterPort(PrinterFailureHandler on_failure, PrinterSinkOpener open_sink)
    : on_failure_(std::move(on_failure)), open_sink_(std::move(open_sink)) {}

PrinterPort::~PrinterPort() = default;

void PrinterPort::put_text(std::string_view text, CallSite where) {
  std::string bytes;
  stream_.put_text(text, bytes);
  deliver(bytes, where);
}

void PrinterPort::put_line(std::string_view text, CallSite where) {
  std::string bytes;
  stream_.put_text(text, bytes);
  stream_.end_line(bytes);
  deliver(bytes, where);
}

void PrinterPort::move_to_column(int n, CallSite where) {
  std::string bytes;
  stream_.move_to_column(n, bytes);
  deliver(bytes, where);
}

void PrinterPort::end_run(CallSite where) {
  if (!sink_) return;
  std::unique_ptr<PrinterSink> finished = std::move(sink_);
  if (auto fault = finished->finish()) {
    finished.reset();
    fail(*fault, where);
  }
}

void PrinterPort::name_runs(std::string title) {
  job_title_ = std::move(title);
  if (sink_) sink_->name_job(job_title_);
}

void PrinterPort::deliver(const std::string& bytes, CallSite where) {
  if (bytes.empty() || failed_) return;
  if (!sink_) {
    PrinterSinkOpening opening = open_sink_();
    if (auto* failure = std::get_if<PrinterFailure>(&opening)) return fail(*failure, where);
    sink_ = std::move(std::get<std::unique_ptr<PrinterSink>>(opening));
    if (!job_title_.empty()) sink_->name_job(job_title_);
  }
  std::string_view rest = bytes;
  while (!rest.empty()) {
    const auto line_end = rest.find("\r\n");
    const auto piece = line_end == std::string_view::npos ? rest.size() : line_end + 2;
    if (auto fault = sink_->send(rest.substr(0, piece))) return fail(*fault, where);
    rest.remove_prefix(piece);
  }
}

void PrinterPort::fail(const PrinterFailure& failure, CallSite where) {
  failed_ = true;
  sink_.reset();
  on_failure_(failure, where);
}

}  // namespace kit
