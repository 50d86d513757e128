// The memory printer: the sinks it opens write into one shared state, which
// lives as long as the printer or its last sink.
#include "testing/printer_memory.h"

namespace kit {

// Holds the paper, the counts and the job titles of all runs, together with the settings that make
// a run fail. The opener checks for a refusal, counts the opening and makes a sink; the sink
// appends to the paper and ends up counted as finished or as cancelled. Sinks look the settings up
// on each send, so a limit set while a run is open still reaches it.
struct MemoryPrinterState {
  std::string paper;
  int opened = 0;
  int finished = 0;
  int cancelled = 0;
  std::vector<std::string> job_titles;
  std::optional<PrinterFault> opening_fault;
  // Empty means no limit. The rest runs down across all runs and does not start anew for each.
  std::optional<std::size_t> bytes_before_fault;
  PrinterFault send_fault = PrinterFault::io_error;
};

namespace {

class MemorySink final : public PrinterSink {
 public:
  // The index is taken before the empty title is added, so it points at this run's own entry.
  // state_ must stay declared before run_, which reads it.
  explicit MemorySink(std::shared_ptr<MemoryPrinterState> state)
      : state_(std::move(state)), run_(state_->job_titles.size()) {
    state_->job_titles.emplace_back();
  }
  ~MemorySink() override {
    if (!finished_) ++state_->cancelled;
  }
  MemorySink(const MemorySink&) = delete;
  MemorySink& operator=(const MemorySink&) = delete;

  // With 10 bytes allowed, a send of 6 passes and leaves 4; the next send of 6 puts 4 on paper,
  // leaves 0 and returns the fault.
  std::optional<PrinterFault> send(std::string_view bytes) override {
    auto& allowance = state_->bytes_before_fault;
    if (!allowance || bytes.size() <= *allowance) {
      state_->paper.append(bytes);
      if (allowance) *allowance -= bytes.size();
      return std::nullopt;
    }
    state_->paper.append(bytes.substr(0, *allowance));
    *allowance = 0;
    return state_->send_fault;
  }

  void name_job(std::string_view title) override { state_->job_titles[run_] = title; }

  std::optional<PrinterFault> finish() override {
    finished_ = true;
    ++state_->finished;
    return std::nullopt;
  }

 private:
  std::shared_ptr<MemoryPrinterState> state_;
  std::size_t run_;  // the run's place in the job titles
  bool finished_ = false;
};

}  // namespace

MemoryPrinter::MemoryPrinter() : state_(std::make_shared<MemoryPrinterState>()) {}

PrinterSinkOpener MemoryPrinter::opener() const {
  return [state = state_]() -> PrinterSinkOpening {
    // A refused opening is not counted and adds no job title.
    if (state->opening_fault) return *state->opening_fault;
    ++state->opened;
    return std::make_unique<MemorySink>(state);
  };
}

const std::string& MemoryPrinter::paper() const {
  return state_->paper;
}
int MemoryPrinter::opened_runs() const {
  return state_->opened;
}
int MemoryPrinter::finished_runs() const {
  return state_->finished;
}
int MemoryPrinter::cancelled_runs() const {
  return state_->cancelled;
}
const std::vector<std::string>& MemoryPrinter::job_titles() const {
  return state_->job_titles;
}

void MemoryPrinter::refuse_opening(PrinterFault fault) {
  state_->opening_fault = fault;
}

void MemoryPrinter::fail_after(std::size_t bytes, PrinterFault fault) {
  state_->bytes_before_fault = bytes;
  state_->send_fault = fault;
}

}  // namespace kit
