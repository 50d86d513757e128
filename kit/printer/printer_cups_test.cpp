// Printing through a real CUPS spooler: a private cupsd whose raw queues print
// to a listener of the test on 127.0.0.1. A run is one job whose bytes arrive
// unchanged on a raw queue, and on a PostScript queue with 66 lines to each
// sheet of any size; a run that does not end, even in a killed process, leaves
// nothing in the spooler; a paused queue holds the job; a missing library,
// server or destination, a rejecting queue and a queue out of paper are
// faults at the first character, a spooler that stops answering one at the end.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "kit/printer/printer.h"
#include "kit/printer/printer_cups_library.h"
#include "kit/printer/printer_cups_sink.h"
#include "testing/printer_test_support.h"
#include "testing/private_cupsd.h"

namespace kit {
namespace {

using std::chrono::milliseconds;
using testing::FaultRecorder;
using testing::ScopedEnvironment;

using Clock = std::chrono::steady_clock;

constexpr milliseconds job_limit{20'000};

milliseconds since(Clock::time_point start) {
  return std::chrono::duration_cast<milliseconds>(Clock::now() - start);
}

// The cake printout's first lines, as the cake print program sends them.
void print_cake_heading(PrinterPort& port) {
  port.move_to_column(31);
  port.put_line("RIDAR and FROSTING");
  port.move_to_column(31);
  port.put_line("******************");
  port.put_line("");
  port.put_line("");
  port.put_line("");
  port.put_line("FROZEN STRAWBERRY DELIGHT");
}

const std::string cake_heading = std::string(30, ' ') + "RIDAR and FROSTING\r\n" +
                                 std::string(30, ' ') + "******************\r\n\r\n\r\n\r\n" +
                                 "FROZEN STRAWBERRY DELIGHT\r\n";

class CupsPrinting : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    cupsd_ = new PrivateCupsd;
    why_not_ = cupsd_->start();
    for (const char* queue : {"ovtest", "ovunfinished", "ovstopped", "ovnopaper", "ovrejecting"}) {
      if (why_not_.empty()) why_not_ = cupsd_->add_raw_queue(queue);
    }
    if (why_not_.empty()) why_not_ = cupsd_->pause_queue("ovstopped");
    if (why_not_.empty()) why_not_ = cupsd_->reject_jobs("ovrejecting");
    if (why_not_.empty()) why_not_ = cupsd_->set_state_reasons("ovnopaper", "media-empty-error");
  }
  static void TearDownTestSuite() {
    delete cupsd_;
    cupsd_ = nullptr;
  }
  void SetUp() override {
    if (!why_not_.empty()) GTEST_SKIP() << "the private cupsd does not run: " << why_not_;
    server_ = std::make_unique<ScopedEnvironment>("CUPS_SERVER", cupsd_->server().c_str());
  }

  std::size_t jobs_so_far() { return cupsd_->received_jobs(0, milliseconds{0}).size(); }

  static PrivateCupsd* cupsd_;
  static std::string why_not_;
  std::unique_ptr<ScopedEnvironment> server_;
  ScopedEnvironment lpdest_{"LPDEST", nullptr};
  ScopedEnvironment printer_{"PRINTER", nullptr};
  FaultRecorder recorder_;
};

PrivateCupsd* CupsPrinting::cupsd_ = nullptr;
std::string CupsPrinting::why_not_;

TEST_F(CupsPrinting, ARunIsOneJobThatArrivesUnchanged) {
  ScopedEnvironment printer("OVENCRAFT_PRINTER", "cups:ovtest");
  const std::size_t before = jobs_so_far();
  PrinterPort port(recorder_.handler());
  print_cake_heading(port);
  port.end_run();
  port.put_line("a second run");
  port.end_run();
  const auto jobs = cupsd_->received_jobs(before + 2, job_limit);
  EXPECT_TRUE(recorder_.faults().empty());
  ASSERT_EQ(jobs.size(), before + 2) << cupsd_->log_tail();
  EXPECT_EQ(jobs[before], cake_heading);
  EXPECT_EQ(jobs[before + 1], "a second run\r\n");
}

TEST_F(CupsPrinting, TheDefaultDestinationIsFoundAsCupsFindsIt) {
  const std::pair<const char*, const char*> cases[] = {
      {"LPDEST", nullptr},
      {"PRINTER", "cups"},
  };
  for (const auto& [variable, printer_value] : cases) {
    ScopedEnvironment default_queue(variable, "ovtest");
    ScopedEnvironment printer("OVENCRAFT_PRINTER", printer_value);
    const std::size_t before = jobs_so_far();
    PrinterPort port(recorder_.handler());
    port.put_line(variable);
    port.end_run();
    const auto jobs = cupsd_->received_jobs(before + 1, job_limit);
    ASSERT_EQ(jobs.size(), before + 1) << variable;
    EXPECT_EQ(jobs[before], std::string(variable) + "\r\n");
  }
  EXPECT_TRUE(recorder_.faults().empty());
}

// Starts a run in a process of its own, kills that process with the signal
// once the run's first lines have gone to the port, and tells whether it died
// of that signal.
bool killed_mid_run(int signal) {
  int ready[2];
  if (::pipe(ready) != 0) return false;
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::close(ready[0]);
    PrinterPort port([](PrinterFault, CallSite) { ::_exit(3); });
    print_cake_heading(port);
    if (::write(ready[1], "r", 1) != 1) ::_exit(4);
    for (;;) ::pause();
  }
  ::close(ready[1]);
  pollfd waiting = {ready[0], POLLIN, 0};
  char byte = 0;
  const bool mid_run = ::poll(&waiting, 1, 10'000) == 1 && ::read(ready[0], &byte, 1) == 1;
  ::close(ready[0]);
  ::kill(pid, mid_run ? signal : SIGKILL);
  int status = 0;
  ::waitpid(pid, &status, 0);
  return mid_run && WIFSIGNALED(status) && WTERMSIG(status) == signal;
}

TEST_F(CupsPrinting, ARunThatDoesNotEndLeavesNothingInTheSpooler) {
  ScopedEnvironment printer("OVENCRAFT_PRINTER", "cups:ovunfinished");
  const std::size_t before = jobs_so_far();
  {
    PrinterPort port(recorder_.handler());
    print_cake_heading(port);
  }
  for (int signal : {SIGTERM, SIGHUP, SIGINT, SIGKILL}) {
    EXPECT_TRUE(killed_mid_run(signal)) << ::strsignal(signal);
  }
  EXPECT_TRUE(recorder_.faults().empty());
  EXPECT_EQ(cupsd_->received_jobs(before + 1, milliseconds{1'500}).size(), before);
  EXPECT_EQ(cupsd_->job_states("ovunfinished"), std::vector<std::string>{});
}

TEST_F(CupsPrinting, DestinationsThatCannotPrintFailAtTheFirstCharacter) {
  struct Case {
    const char* destination;
    PrinterFault fault;
    std::string_view cause;
  };
  const Case cases[] = {
      {"cups:nosuchqueue", PrinterFault::device_unavailable,
       "the CUPS queue \"nosuchqueue\" does not exist (lpstat -p lists the queues)"},
      {"cups:ovnopaper", PrinterFault::out_of_paper,
       "the CUPS queue \"ovnopaper\" is out of paper"},
      {"cups:ovrejecting", PrinterFault::io_error,
       "the CUPS queue \"ovrejecting\" does not accept jobs (cupsaccept lets it)"},
  };
  for (const auto& [destination, fault, cause] : cases) {
    ScopedEnvironment printer("OVENCRAFT_PRINTER", destination);
    FaultRecorder recorder;
    PrinterPort port(recorder.handler());
    port.move_to_column(31);
    port.put_line("RIDAR and FROSTING");
    port.end_run();
    ASSERT_EQ(recorder.faults().size(), 1u) << destination;
    EXPECT_EQ(recorder.faults()[0].fault, fault) << destination;
    EXPECT_EQ(recorder.faults()[0].cause, cause) << destination;
  }
  EXPECT_EQ(cupsd_->job_states("ovnopaper").size(), 0u);
  EXPECT_EQ(cupsd_->job_states("ovrejecting").size(), 0u);
}

// A paused queue (stopped, but accepting jobs) takes the run's job and holds
// it, as it holds one from lp; the job prints when the queue goes on.
TEST_F(CupsPrinting, APausedQueueTakesTheRunsJob) {
  ScopedEnvironment printer("OVENCRAFT_PRINTER", "cups:ovstopped");
  const std::size_t before = jobs_so_far();
  PrinterPort port(recorder_.handler());
  print_cake_heading(port);
  port.end_run();
  EXPECT_TRUE(recorder_.faults().empty());
  EXPECT_EQ(cupsd_->job_states("ovstopped"), std::vector<std::string>{"pending"});
  EXPECT_EQ(cupsd_->received_jobs(before + 1, milliseconds{500}).size(), before);
  ASSERT_EQ(cupsd_->resume_queue("ovstopped"), "");
  const auto jobs = cupsd_->received_jobs(before + 1, job_limit);
  ASSERT_EQ(jobs.size(), before + 1) << cupsd_->log_tail();
  EXPECT_EQ(jobs[before], cake_heading);
}

TEST_F(CupsPrinting, ASpoolerThatStopsAnsweringTimesOutAndGetsNoJob) {
  ScopedEnvironment printer("OVENCRAFT_PRINTER", "cups:ovtest");
  ScopedEnvironment timeout("OVENCRAFT_PRINTER_TIMEOUT", "0.3");
  const std::size_t before = jobs_so_far();
  PrinterPort port(recorder_.handler());
  port.put_line("the destination has answered");
  cupsd_->freeze();
  const auto start = Clock::now();
  port.end_run();
  const auto waited = since(start);
  cupsd_->thaw();
  ASSERT_EQ(recorder_.faults().size(), 1u);
  EXPECT_EQ(recorder_.faults()[0].fault, PrinterFault::device_timeout);
  EXPECT_LT(waited, milliseconds{10'000});
  EXPECT_EQ(cupsd_->received_jobs(before + 1, milliseconds{1'500}).size(), before);
}

int sheets_of(const std::string& postscript) {
  int sheets = 0;
  for (auto at = postscript.find("%%Page:"); at != std::string::npos;
       at = postscript.find("%%Page:", at + 1)) {
    ++sheets;
  }
  return sheets;
}

TEST_F(CupsPrinting, AFilteredQueuePutsSixtySixLinesOnASheet) {
  for (const std::string page_size : {"Letter", "A4", "Legal"}) {
    const std::string queue = "ovpaper" + page_size;
    if (auto why = cupsd_->add_postscript_queue(queue, page_size); !why.empty()) {
      GTEST_SKIP() << "no PostScript queue: " << why;
    }
    ScopedEnvironment printer("OVENCRAFT_PRINTER", ("cups:" + queue).c_str());
    const std::size_t before = jobs_so_far();
    PrinterPort port(recorder_.handler());
    for (int lines : {3 * 66, 3 * 66 + 1}) {
      for (int line = 0; line < lines; ++line) port.put_line(std::string(76, 'x'));
      port.end_run();
    }
    const auto jobs = cupsd_->received_jobs(before + 2, job_limit);
    ASSERT_EQ(jobs.size(), before + 2) << page_size << ": " << cupsd_->log_tail();
    EXPECT_EQ(sheets_of(jobs[before]), 3) << page_size;
    EXPECT_EQ(sheets_of(jobs[before + 1]), 4) << page_size;
  }
  EXPECT_TRUE(recorder_.faults().empty());
}

TEST(CupsTextOptions, SixtySixLinesFitBetweenTheMarginsOfTheSheet) {
  struct Case {
    PaperSheet sheet;
    const char *lpi, *top, *bottom, *sides;
  };
  const Case cases[] = {
      // Nothing known: Letter with 6.35 mm (18 points) all round; the bottom
      // gains a quarter of a line, as on every sheet.
      {PaperSheet{}, "6.3109", "18", "21", "18"},
      // A4 with margins of 42, 30 and 24 points, as a queue gives them in 1/100 mm.
      {PaperSheet{20990, 29704, 1482, 1058, 847, 847}, "6.1957", "42", "33", "24"},
      // A printer without margins: 66 lines on 11 inches less a quarter of a line.
      {PaperSheet{21590, 27940, 0, 0, 0, 0}, "6.0230", "0", "3", "0"},
  };
  for (const Case& c : cases) {
    const std::vector<std::pair<std::string, std::string>> options = {
        {"cpi", "10"},          {"lpi", c.lpi},
        {"page-top", c.top},    {"page-bottom", c.bottom},
        {"page-left", c.sides}, {"page-right", c.sides}};
    EXPECT_EQ(text_options(c.sheet), options) << c.sheet.length << " " << c.sheet.top;
  }
}

TEST(CupsLibraryLoading, OnlyALibraryWithEveryFunctionIsUsed) {
  const std::pair<const char*, const char*> cases[] = {
      {"libcups.so.2", ""},
      {"libovencraft-no-such-cups.so.2", "libovencraft-no-such-cups.so.2: cannot open"},
      {OVENCRAFT_CUPS_STAND_IN, "has no cupsSendRequest"},
  };
  for (const auto& [file, why_not] : cases) {
    auto loading = load_cups_library(file);
    if (*why_not == '\0') {
      EXPECT_TRUE(std::holds_alternative<std::unique_ptr<const CupsLibrary>>(loading)) << file;
    } else {
      const auto* reason = std::get_if<std::string>(&loading);
      ASSERT_NE(reason, nullptr) << file;
      EXPECT_NE(reason->find(why_not), std::string::npos) << *reason;
    }
  }
}

// A server on a unix socket that takes every connection and never answers.
class SilentServer {
 public:
  explicit SilentServer(const std::string& path) {
    listening_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un address = {};
    address.sun_family = AF_UNIX;
    path.copy(address.sun_path, sizeof address.sun_path - 1);
    bound_ = ::bind(listening_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
             ::listen(listening_, 8) == 0;
    if (bound_) thread_ = std::thread([this] { take_connections(); });
  }
  ~SilentServer() {
    stopping_ = true;
    if (thread_.joinable()) thread_.join();
    for (int connection : connections_) ::close(connection);
    ::close(listening_);
  }
  SilentServer(const SilentServer&) = delete;
  SilentServer& operator=(const SilentServer&) = delete;

  bool listening() const { return bound_; }

 private:
  void take_connections() {
    while (!stopping_) {
      pollfd waiting = {listening_, POLLIN, 0};
      if (::poll(&waiting, 1, 20) != 1) continue;
      const int connection = ::accept4(listening_, nullptr, nullptr, SOCK_CLOEXEC);
      if (connection >= 0) connections_.push_back(connection);
    }
  }

  int listening_ = -1;
  bool bound_ = false;
  std::atomic<bool> stopping_{false};
  std::vector<int> connections_;
  std::thread thread_;
};

// However many requests finding the destination takes, the run waits for the
// server no longer than the printer timeout and a second.
TEST(CupsServer, AServerThatDoesNotAnswerIsADeviceTimeoutWithinTheTimeout) {
  testing::TemporaryFolder folder;
  SilentServer silent(folder / "silent.sock");
  ASSERT_TRUE(silent.listening());
  ScopedEnvironment server("CUPS_SERVER", (folder / "silent.sock").c_str());
  ScopedEnvironment timeout("OVENCRAFT_PRINTER_TIMEOUT", "1.5");
  for (const char* destination : {"cups:ovtest", "cups"}) {
    ScopedEnvironment printer("OVENCRAFT_PRINTER", destination);
    FaultRecorder recorder;
    const auto start = Clock::now();
    PrinterPort(recorder.handler()).put_line("x");
    const auto waited = since(start);
    ASSERT_EQ(recorder.faults().size(), 1u) << destination;
    EXPECT_EQ(recorder.faults()[0].fault, PrinterFault::device_timeout) << destination;
    EXPECT_LT(waited, milliseconds{2'500}) << destination;
  }
}

TEST(CupsServer, NoServerIsADeviceUnavailable) {
  testing::TemporaryFolder folder;
  ScopedEnvironment server("CUPS_SERVER", (folder / "no-cupsd.sock").c_str());
  ScopedEnvironment printer("OVENCRAFT_PRINTER", nullptr);
  FaultRecorder recorder;
  PrinterPort port(recorder.handler());
  port.put_line("x");
  ASSERT_EQ(recorder.faults().size(), 1u);
  EXPECT_EQ(recorder.faults()[0].fault, PrinterFault::device_unavailable);
}

}  // namespace
}  // namespace kit
