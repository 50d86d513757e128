// QUILLET on a real pseudo-terminal, printing to a file (shared with another
// suite, or under a size limit), a named pipe, a full device, a missing
// folder or device, or a private CUPS queue: the print menu and its refusals,
// the paper notices and their answers, the printouts byte for byte, the
// printing line, the printer's failures on the fatal error screen, and the
// hand-overs to QUILTOR and TORVEN.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <csignal>
#include <fstream>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "testing/printout_test_support.h"
#include "testing/private_cupsd.h"
#include "testing/pty_session.h"
#include "testing/suite_texts.h"

namespace {

using catalogue::testing::file_bytes;
using catalogue::testing::PipePrinter;
using catalogue::testing::printout_bytes;
using e2e::PtySession;
using e2e::SessionOptions;
using namespace std::chrono_literals;

constexpr std::string_view kPrompt = "Your Selection?";
constexpr std::string_view kPaperFile = "paper.txt";
constexpr std::string_view kAnswerWords = "Press <P> to Print or <A> to Abort ? ";

// QUILLET printing to `printer`, by default a file in the run folder.
SessionOptions quillet_options(std::string printer = std::string(kPaperFile)) {
  SessionOptions options;
  options.program = "QUILLET.EXE";
  options.env["OVENCRAFT_PRINTER"] = std::move(printer);
  return options;
}

std::string blanks(std::size_t count) {
  return std::string(count, ' ');
}

// QUILLET started and waiting at its print menu.
struct Quillet {
  explicit Quillet(SessionOptions options = quillet_options()) : session(std::move(options)) {
    EXPECT_TRUE(at_the_menu());
  }
  void enter(std::string_view typed) { e2e::enter(session, typed); }
  // Waits for the print menu, drawn anew on a cleared screen.
  testing::AssertionResult at_the_menu() {
    return session.wait_for([&] { return session.row(20) == kPrompt && session.row(5).empty(); },
                            e2e::kDefaultWait, "the print menu");
  }
  testing::AssertionResult at_a_notice() {
    return session.wait_for_text(10, kAnswerWords.substr(0, kAnswerWords.size() - 1));
  }
  // The entry's notice, then the answer, then the menu again.
  void print(std::string_view selection, std::string_view answer) {
    enter(selection);
    ASSERT_TRUE(at_a_notice()) << selection;
    enter(answer);
    ASSERT_TRUE(at_the_menu()) << selection << " answered " << answer;
  }
  std::string paper() const { return file_bytes(session.run_dir() / kPaperFile); }
  PtySession session;
};

void expect_the_menu(const PtySession& s) {
  for (int r : {1, 2, 3, 4, 5, 7, 9, 10, 18, 19, 21}) EXPECT_EQ(s.row(r), "") << "row " << r;
  EXPECT_EQ(s.row(6),
            blanks(4) + "Below are the categories of baked goodies that will be printed.");
  EXPECT_EQ(s.row(8), blanks(18) + "Make your selection and press ENTER");
  const char* entries[] = {"1) Snacks",
                           "2) Fudge and Candy",
                           "3) Muffins and Biscuts",
                           "4) Cookies",
                           "5) Cakes and Frosting",
                           "6) Pies",
                           "7) Return To Main Menu"};
  for (int i = 0; i < 7; ++i) EXPECT_EQ(s.row(11 + i), blanks(9) + entries[i]);
}

TEST(QuilletMenu, TheMenuAndItsPrompt) {
  Quillet q;
  auto& s = q.session;
  expect_the_menu(s);
  EXPECT_EQ(s.row_untrimmed(20).substr(0, 16), "Your Selection? ");
  EXPECT_EQ(s.cursor(), (e2e::CursorPos{20, 17}));
}

TEST(QuilletMenu, RefusedNumbersBeepAndAskAgainOnTheNextRow) {
  Quillet q;
  auto& s = q.session;
  const char* refused[] = {"0", "8", "7.5", ""};
  for (int i = 0; i < 4; ++i) {
    q.enter(refused[i]);
    ASSERT_TRUE(s.wait_for_text(21 + i, kPrompt)) << refused[i];
    EXPECT_EQ(s.bell_count(), i + 1);
    EXPECT_EQ(s.row(20 + i), std::string(kPrompt) + (i == 3 ? "" : " ") + refused[i]);
  }
  q.enter("-1");  // from row 24 the text window scrolls; the menu is not drawn again
  ASSERT_TRUE(s.wait_for([&] { return s.bell_count() == 5; }));
  ASSERT_TRUE(s.wait_for_text(5, "Below are the categories"));
  EXPECT_EQ(s.row(23), std::string(kPrompt) + " -1");
  EXPECT_EQ(s.row(24), kPrompt);
  EXPECT_EQ(s.row(19), std::string(kPrompt) + " 0");
  EXPECT_EQ(s.row(10), blanks(9) + "1) Snacks");
  q.print("1", "a");  // still the menu's prompt: a selection in range is taken
}

struct NoticeCase {
  const char* selection;
  int title_column;
  const char* title;
  const char* sheets;
  int press_column;
  const char* abort;  // the answer typed
};

TEST(QuilletNotices, EachPrintingEntryShowsItsNoticeAndAnAbortPrintsNothing) {
  const std::string five = "Be Sure Printer Is Turned On With 5 Sheets Of Paper Ready.";
  const std::string two = "Be Sure Printer Is Turned On With 2 Sheets Of Paper Ready.";
  const NoticeCase cases[] = {
      {"1", 20, "About To Print Snacks Recipes", five.c_str(), 19, "a"},
      {"1.0", 20, "About To Print Snacks Recipes", five.c_str(), 19, "A"},
      {"2.5", 20, "About To Print Snacks Recipes", five.c_str(), 19, "  a  "},
      {"6.5", 20, "About To Print Snacks Recipes", five.c_str(), 19, " A"},
      {"2", 20, "About To Print Fudge and Candy Recipes", two.c_str(), 18, "a"},
      {"3", 20, "About To Print Muffins Recipes",
       "Be Sure Printer Is Turned On With 3 Sheets Of Paper Ready", 18, "a "},
      {"4", 20, "About To Print Cookies Recipes", five.c_str(), 18, "\"a\""},
      {"6", 22, "About To Print Pies Recipes", two.c_str(), 18, "A"},
  };
  Quillet q;
  auto& s = q.session;
  for (const NoticeCase& c : cases) {
    q.enter(c.selection);
    ASSERT_TRUE(q.at_a_notice()) << c.selection;
    for (int r : {1, 2, 3, 4, 6, 8, 9, 11}) EXPECT_EQ(s.row(r), "") << c.selection << " row " << r;
    EXPECT_EQ(s.row(5), blanks(c.title_column - 1) + c.title) << c.selection;
    EXPECT_EQ(s.row(7), blanks(9) + c.sheets) << c.selection;
    EXPECT_EQ(s.row_untrimmed(10).substr(0, c.press_column - 1 + kAnswerWords.size()),
              blanks(c.press_column - 1) + std::string(kAnswerWords))
        << c.selection;
    EXPECT_EQ(s.cursor(), (e2e::CursorPos{10, c.press_column + 37})) << c.selection;
    q.enter(c.abort);
    ASSERT_TRUE(q.at_the_menu()) << c.selection;
    expect_the_menu(s);
  }
  EXPECT_FALSE(std::filesystem::exists(s.run_dir() / kPaperFile));  // never even opened
  EXPECT_EQ(s.bell_count(), 0);
}

TEST(QuilletPrinting, EveryAnswerButAPrintsTheWholeCategory) {
  struct Case {
    const char* selection;
    const char* answer;
    int category;  // printed; 0 for none
  };
  const Case cases[] = {
      {"6", "P", 6},  {"6", "p", 6}, {"6", "", 6},  {"6", "x", 6},   {"1", "Abort", 1},
      {"2", "AB", 2}, {"3", "P", 3}, {"4", "p", 4}, {"6.5", "a", 0}, {"2.5", "P", 1},
  };
  Quillet q;
  std::string expected;
  for (const Case& c : cases) {
    q.print(c.selection, c.answer);
    if (c.category != 0) expected += printout_bytes(c.category);
    ASSERT_EQ(q.paper(), expected) << c.selection << " answered " << c.answer;
  }
  expect_the_menu(q.session);
}

// The printer is a named pipe nobody reads until the printing line stands.
TEST(QuilletPrinting, ThePrintingLineStandsAloneWhileThePrinterIsNotReady) {
  const std::pair<const char*, std::string> cases[] = {
      {"6", blanks(29) + "PRINTING PIES"},
      {"1", blanks(29) + "Printing Snacks"},
      {"3", blanks(29) + "Printing Muffins"},
  };
  PipePrinter pipe;
  SessionOptions options = quillet_options(pipe.path().string());
  options.env["OVENCRAFT_PRINTER_TIMEOUT"] = "20";
  Quillet q(options);
  auto& s = q.session;
  std::string expected;
  for (const auto& [selection, line] : cases) {
    q.enter(selection);
    ASSERT_TRUE(q.at_a_notice());
    q.enter("P");
    ASSERT_TRUE(s.wait_for_text(5, line));
    for (int r = 1; r <= 24; ++r) EXPECT_EQ(s.row(r), r == 5 ? line : "") << "row " << r;
    ASSERT_TRUE(pipe.open_reader());
    ASSERT_TRUE(s.wait_for([&] {
      pipe.read_waiting();
      return q.session.row(20) == kPrompt;
    }));
    expected += printout_bytes(std::atoi(selection));
    EXPECT_EQ(pipe.read_waiting(), expected) << selection;
    pipe.close_reader();
  }
}

// Two suites print into one file at once, while a third holds its lock: neither
// prints until the lock is free, and then one printout follows the other whole.
TEST(QuilletPrinting, TwoSuitesPrintingIntoOneFileTakeTurns) {
  Quillet first;
  const std::filesystem::path paper = first.session.run_dir() / kPaperFile;
  Quillet second(quillet_options(paper.string()));
  const int held = ::open(paper.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
  ASSERT_EQ(::flock(held, LOCK_EX | LOCK_NB), 0);
  const std::pair<Quillet*, std::pair<const char*, std::string>> runs[] = {
      {&first, {"6", blanks(29) + "PRINTING PIES"}},
      {&second, {"2", blanks(29) + "Printing Fudge and Candy"}},
  };
  for (const auto& [quillet, run] : runs) {
    quillet->enter(run.first);
    ASSERT_TRUE(quillet->at_a_notice());
    quillet->enter("P");
  }
  for (const auto& [quillet, run] : runs)
    ASSERT_TRUE(quillet->session.wait_for_text(5, run.second));
  std::this_thread::sleep_for(300ms);  // time enough to print, were the lock not kept
  EXPECT_EQ(file_bytes(paper), "") << "nothing is printed while another holds the file";
  ::close(held);
  for (const auto& [quillet, run] : runs) ASSERT_TRUE(quillet->at_the_menu()) << run.first;
  const std::string pies = printout_bytes(6);
  const std::string fudge = printout_bytes(2);
  const std::string printed = file_bytes(paper);
  EXPECT_TRUE(printed == pies + fudge || printed == fudge + pies) << printed;
}

// Types a key once the fatal error screen's pause is over; the program ends with 0.
void press_a_key_after_the_pause(PtySession& s) {
  EXPECT_TRUE(s.wait_quiet(500ms));
  EXPECT_TRUE(s.running());
  s.type("k");
  EXPECT_TRUE(s.exited_with(0));
}

// The fatal error screen under the printing line of a print run.
void expect_printer_fault(PtySession& s, const std::string& printing_line,
                          const std::string& message) {
  ASSERT_TRUE(s.wait_for_text(9, "Hit any key to return to system"));
  EXPECT_EQ(s.row(5), printing_line);
  EXPECT_EQ(s.row(6), "");
  const std::regex fatal_line(message + " in module QUILLET  at address [0-9A-F]{4}:[0-9A-F]{4}");
  EXPECT_TRUE(std::regex_match(s.row(7), fatal_line)) << s.screen_dump();
  EXPECT_EQ(s.row(8), "");
  EXPECT_EQ(s.row(9), "Hit any key to return to system");
  press_a_key_after_the_pause(s);
}

TEST(QuilletPrinterFaults, APrinterThatCannotBeOpenedOrTakesNothing) {
  const std::string absent_device = "/dev/ovencraft-absent-lpt-" + std::to_string(::getpid());
  const std::pair<std::string, const char*> cases[] = {
      {"/dev/full", "Out of paper"},
      {"no-such-folder/paper.txt", "Device unavailable"},
      {absent_device, "Device unavailable"},
  };
  for (const auto& [printer, message] : cases) {
    Quillet q(quillet_options(printer));
    q.enter("6");
    ASSERT_TRUE(q.at_a_notice());
    q.enter("P");
    expect_printer_fault(q.session, blanks(29) + "PRINTING PIES", message);
    EXPECT_FALSE(std::filesystem::exists(q.session.run_dir() / "no-such-folder"));
  }
  EXPECT_FALSE(std::filesystem::exists(absent_device)) << "no file stands in for the device";
  std::filesystem::remove(absent_device);
}

// A file at the size limit (as `ulimit -f` sets it) is paper run out, as a full
// disk is: the fatal error screen, and the terminal as it was.
TEST(QuilletPrinterFaults, AFileAtItsSizeLimitIsOutOfPaper) {
  constexpr std::size_t limit = 4096;
  SessionOptions options = quillet_options();
  options.file_size_limit = limit;
  Quillet q(options);
  const std::string snacks = printout_bytes(1);
  ASSERT_GT(snacks.size(), limit);
  q.enter("1");
  ASSERT_TRUE(q.at_a_notice());
  q.enter("P");
  expect_printer_fault(q.session, blanks(29) + "Printing Snacks", "Out of paper");
  EXPECT_EQ(q.paper(), snacks.substr(0, limit));
  EXPECT_EQ(e2e::termios_difference(q.session.termios_at_start(), q.session.termios_now()), "");
}

TEST(QuilletPrinterFaults, APrinterThatStopsTakingCharactersTimesOut) {
  PipePrinter pipe;
  ASSERT_TRUE(pipe.open_reader(4096));  // open but never read: it fills and stays full
  SessionOptions options = quillet_options(pipe.path().string());
  options.env["OVENCRAFT_PRINTER_TIMEOUT"] = "0.3";
  Quillet q(options);
  const std::string snacks = printout_bytes(1);
  ASSERT_GT(snacks.size(), 2u * 4096u);
  q.enter("1");
  ASSERT_TRUE(q.at_a_notice());
  q.enter("P");
  expect_printer_fault(q.session, blanks(29) + "Printing Snacks", "Device timeout");
  const std::string& sent = pipe.read_waiting();
  EXPECT_FALSE(sent.empty());
  EXPECT_LT(sent.size(), snacks.size());
  EXPECT_EQ(snacks.substr(0, sent.size()), sent);  // what went out stays, in order
}

TEST(QuilletPrinterFaults, APrinterThatGoesAwayIsAnIoError) {
  PipePrinter pipe;
  ASSERT_TRUE(pipe.open_reader(4096));
  SessionOptions options = quillet_options(pipe.path().string());
  options.env["OVENCRAFT_PRINTER_TIMEOUT"] = "20";
  Quillet q(options);
  ASSERT_GT(printout_bytes(4).size(), 2u * 4096u);  // more than the pipe holds
  q.enter("4");
  ASSERT_TRUE(q.at_a_notice());
  q.enter("P");
  ASSERT_TRUE(q.session.wait_for([&] { return pipe.waiting() > 0; }, e2e::kDefaultWait,
                                 "the first characters in the pipe"));
  pipe.close_reader();
  expect_printer_fault(q.session, blanks(29) + "Printing Cookies", "Device I/O error");
}

TEST(QuilletHandOver, FiveStartsQuiltorAndSevenStartsTorven) {
  const std::pair<const char*, std::pair<int, const char*>> cases[] = {
      {"5", {5, "About To Print Cake Recipes"}},
      {"7", {21, "To view a recipe make a selection and press ENTER?"}},
  };
  for (const auto& [selection, started] : cases) {
    Quillet q;
    q.enter(selection);
    EXPECT_TRUE(q.session.wait_for_text(started.first, started.second)) << selection;
  }
}

// The signals a process ignores, as /proc tells them.
unsigned long long ignored_signals(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(status, line);) {
    if (line.starts_with("SigIgn:")) return std::stoull(line.substr(7), nullptr, 16);
  }
  ADD_FAILURE() << "no SigIgn line for " << pid;
  return 0;
}

// The printer ignores SIGPIPE and SIGXFSZ; the next program starts with neither ignored.
TEST(QuilletHandOver, TheSignalsThePrinterIgnoresAreNotPassedOn) {
  const unsigned long long printer_signals = 1ULL << (SIGPIPE - 1) | 1ULL << (SIGXFSZ - 1);
  Quillet q;
  q.print("6", "P");
  EXPECT_EQ(ignored_signals(q.session.pid()) & printer_signals, printer_signals);
  q.enter("5");
  ASSERT_TRUE(q.session.wait_for_text(5, "About To Print Cake Recipes"));
  EXPECT_EQ(ignored_signals(q.session.pid()) & printer_signals, 0u);
}

TEST(QuilletHandOver, TheBlinkingNoticeStandsUnderTheMenu) {
  // With the next program missing, the hand-over stops at the notice for the test to read.
  const std::pair<const char*, const char*> cases[] = {{"5", "QUILTOR.EXE"}, {"7", "TORVEN.EXE"}};
  for (const auto& [selection, missing] : cases) {
    SessionOptions options = quillet_options();
    options.leave_out = {missing};
    Quillet q(options);
    auto& s = q.session;
    q.enter(selection);
    ASSERT_TRUE(s.wait_for_text(25, "Hit any key to return to system")) << selection;
    // The fatal lines scrolled the whole terminal by one row.
    EXPECT_EQ(s.row(10), blanks(9) + "1) Snacks");
    EXPECT_EQ(s.row(19), std::string(kPrompt) + " " + selection);
    EXPECT_EQ(s.row(20), "");
    EXPECT_EQ(s.row(21), blanks(29) + "Loading Menu");
    EXPECT_TRUE(s.cell(21, 30).blink);
    EXPECT_TRUE(s.cell(21, 41).blink);
    EXPECT_EQ(s.row(22), "");
    const std::regex fatal_line(
        "File not found in module QUILLET  at address [0-9A-F]{4}:[0-9A-F]{4}");
    EXPECT_TRUE(std::regex_match(s.row(23), fatal_line)) << s.screen_dump();
    EXPECT_FALSE(s.cell(23, 1).blink);
    EXPECT_EQ(s.row(24), "");
    press_a_key_after_the_pause(s);
  }
}

// Printing through a real spooler: the job that arrives is the file printout.
TEST(QuilletCups, PiesPrintedThroughARawQueueArriveUnchanged) {
  kit::PrivateCupsd cupsd;
  std::string why_not = cupsd.start();
  if (why_not.empty()) why_not = cupsd.add_raw_queue("ovquillet");
  if (!why_not.empty()) GTEST_SKIP() << "the private cupsd does not run: " << why_not;
  SessionOptions options = quillet_options("cups:ovquillet");
  options.env["CUPS_SERVER"] = cupsd.server();
  Quillet q(options);
  q.print("6", "P");
  const std::vector<std::string> jobs = cupsd.received_jobs(1, 20s);
  ASSERT_EQ(jobs.size(), 1u) << cupsd.log_tail();
  EXPECT_EQ(jobs[0], printout_bytes(6));
  EXPECT_EQ(cupsd.job_titles("ovquillet"), std::vector<std::string>{"Ovencraftworks: Pies"});
  expect_the_menu(q.session);
  cupsd.stop();
}

// Without a usable libcups a CUPS destination is unavailable, and nothing else
// changes: the stand-in lacks a function the sink needs.
TEST(QuilletCups, WithoutAUsableLibcupsOnlyCupsIsUnavailable) {
  const std::pair<const char*, const char*> cases[] = {
      {"cups:ovquillet", "Device unavailable"},
      {"paper.txt", nullptr},
  };
  for (const auto& [printer, message] : cases) {
    SessionOptions options = quillet_options(printer);
    options.env["LD_LIBRARY_PATH"] = OVENCRAFT_CUPS_STAND_IN_DIR;
    Quillet q(options);
    q.enter("6");
    ASSERT_TRUE(q.at_a_notice());
    q.enter("P");
    if (message) {
      expect_printer_fault(q.session, blanks(29) + "PRINTING PIES", message);
    } else {
      ASSERT_TRUE(q.at_the_menu());
      EXPECT_EQ(q.paper(), printout_bytes(6));
    }
  }
}

}  // namespace
