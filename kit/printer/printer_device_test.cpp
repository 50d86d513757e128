// Printing to a path with real faults: /dev/full, folders that do not exist,
// paths in /dev that are no device, files appended to and shared by two runs
// under a real lock, and named pipes whose reader is late, stops reading or
// goes away.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <future>
#include <optional>
#include <sstream>
#include <thread>

#include "kit/printer/printer.h"
#include "testing/printer_test_support.h"

namespace kit {
namespace {

using std::chrono::milliseconds;
using testing::FaultRecorder;
using testing::ScopedEnvironment;
using testing::TemporaryFolder;
using Clock = std::chrono::steady_clock;

// Drives a PrinterPort against real paths and compares both what lands there and which faults are
// reported. Each test puts the path in OVENCRAFT_PRINTER before the port's first character, and
// some set OVENCRAFT_PRINTER_TIMEOUT, given in seconds. Faults go to a FaultRecorder, which lets
// the test go on, so a test can also check that later calls add no second report. Files are read
// back while the port may still be alive; pipes are read through a non-blocking descriptor on the
// test's side.
std::string file_text(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

// On a non-blocking pipe the loop ends as soon as the pipe is empty, even with the writer still
// there, because read then gives -1. On a blocking descriptor it would wait until the writer
// closes.
std::string drain(int fd) {
  std::string bytes;
  char buffer[4096];
  ssize_t got = 0;
  while ((got = ::read(fd, buffer, sizeof buffer)) > 0) bytes.append(buffer, got);
  return bytes;
}

// Reads a non-blocking pipe until its writer has come and gone, for at most three seconds.
std::string read_until_closed(int fd) {
  std::string bytes;
  const auto deadline = Clock::now() + milliseconds{3'000};
  while (Clock::now() < deadline) {
    pollfd waiting = {fd, POLLIN, 0};
    // A pipe that no writer has opened yet would read as ended, so read is called only once poll
    // reports something. The short wait of 50 ms lets the loop check the deadline again.
    if (::poll(&waiting, 1, 50) <= 0) continue;
    char buffer[4096];
    const ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got <= 0) break;
    bytes.append(buffer, got);
  }
  return bytes;
}

// The cast cuts off part milliseconds, so 299.9 ms counts as 299: a result of 300 means that at
// least 300 ms really passed.
milliseconds since(Clock::time_point start) {
  return std::chrono::duration_cast<milliseconds>(Clock::now() - start);
}

TEST(PrinterDevice, FaultsAtTheFirstCharacter) {
  TemporaryFolder folder;
  // An empty regular file. Using it as the folder in "plain/lpt1" gives "Not a directory" instead
  // of "No such file or directory".
  std::ofstream(folder / "plain") << "";
  struct Case {
    std::string path;
    PrinterFault fault;
    std::string cause;
  };
  // /dev/full can be opened but refuses every write for lack of space, so its fault comes from
  // sending and has no cause line. The other rows fail at opening and name the path. In the last
  // row the escape character is shown as '?', while the printable "[2J" after it stays.
  const Case cases[] = {
      {"/dev/full", PrinterFault::out_of_paper, ""},
      {folder / "missing/lpt1", PrinterFault::device_unavailable,
       "cannot print into " + folder / "missing/lpt1" + ": No such file or directory"},
      {folder / "plain/lpt1", PrinterFault::device_unavailable,
       "cannot print into " + folder / "plain/lpt1" + ": Not a directory"},
      {folder.path().string(), PrinterFault::io_error,
       "cannot print into " + folder.path().string() + ": Is a directory"},
      {"/dev/usb/ovencraft-lp9", PrinterFault::device_unavailable,
       "/dev/usb/ovencraft-lp9: no such printer device"},
      {"/dev/ovencraft-lp9\x1b[2J", PrinterFault::device_unavailable,
       "/dev/ovencraft-lp9?[2J: no such printer device"},
  };
  for (const Case& c : cases) {
    ScopedEnvironment printer("OVENCRAFT_PRINTER", c.path.c_str());
    FaultRecorder recorder;
    PrinterPort port(recorder.handler());
    port.move_to_column(31);
    // The fault belongs to move_to_column, whose 30 blanks are the first characters of the run.
    // The subtraction is right only while this declaration stays directly below that call.
    const unsigned failing_line = __LINE__ - 1;
    // Prints on after the fault: the recorder must still hold exactly one fault, with the line of
    // the earlier call.
    port.put_line("RIDAR and FROSTING");
    ASSERT_EQ(recorder.faults().size(), 1u) << c.path;
    EXPECT_EQ(recorder.faults()[0].fault, c.fault) << c.path;
    EXPECT_EQ(recorder.faults()[0].line, failing_line) << c.path;
    EXPECT_EQ(recorder.faults()[0].cause, c.cause) << c.path;
  }
  EXPECT_FALSE(std::filesystem::exists(folder / "missing"));
}

TEST(PrinterDevice, AFileIsAppendedToLineByLine) {
  TemporaryFolder folder;
  const std::string paper = folder / "paper.txt";
  // The temporary stream is closed at the end of this statement, so the text is in the file before
  // the port opens it.
  std::ofstream(paper, std::ios::binary) << "printed earlier\r\n";
  ScopedEnvironment printer("OVENCRAFT_PRINTER", paper.c_str());
  FaultRecorder recorder;
  {
    PrinterPort port(recorder.handler());
    port.put_line("first run");
    EXPECT_EQ(file_text(paper), "printed earlier\r\nfirst run\r\n");
    // The port stays usable after end_run; its next character begins a new run, which must append
    // to the same file.
    port.end_run();
    port.move_to_column(3);
    EXPECT_EQ(file_text(paper), "printed earlier\r\nfirst run\r\n") << "blanks wait for their line";
    port.put_line("second run");
    // No line end follows, and the port is destroyed without end_run.
    port.put_text("unfinished ");
  }
  // The unfinished line is kept, and the next printout begins on a line of its own.
  PrinterPort(recorder.handler()).put_line("another program");
  EXPECT_EQ(file_text(paper),
            "printed earlier\r\nfirst run\r\n  second run\r\nunfinished \r\nanother program\r\n");
  EXPECT_TRUE(recorder.faults().empty());
}

// A printout cut by a fault (here the file size limit, as a full disk cuts
// it) keeps what was sent, and the next printout into the file begins on a
// line of its own, as it does after any file that ends mid-line.
TEST(PrinterDevice, APrintoutAfterOneCutMidLineBeginsOnALineOfItsOwn) {
  TemporaryFolder folder;
  const std::string paper = folder / "paper.txt";
  ScopedEnvironment printer("OVENCRAFT_PRINTER", paper.c_str());
  // The size limit holds for a whole process, so a child takes it on and the test's own process
  // stays unlimited. The child leaves through _exit, which skips the destructors and exit handlers
  // it shares with the parent, such as the folder's.
  const pid_t child = ::fork();
  if (child == 0) {
    rlimit size = {};
    ::getrlimit(RLIMIT_FSIZE, &size);
    size.rlim_cur = 40;
    if (::setrlimit(RLIMIT_FSIZE, &size) != 0) ::_exit(5);
    // The exit status carries the result to the parent: 3 for the expected fault, 4 for another
    // one, 5 when the limit could not be set and 0 when no fault came.
    PrinterPort port(
        [](PrinterFault fault, CallSite) { ::_exit(fault == PrinterFault::out_of_paper ? 3 : 4); });
    port.put_line(std::string(30, 'a'));  // 32 bytes with the line end
    port.put_line(std::string(30, 'b'));  // 8 of them fit
    ::_exit(0);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  // Going over the limit also raises SIGXFSZ, which kills a process by default; WIFEXITED tells
  // such a death from an exit through the fault handler.
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 3) << "status " << status;
  const std::string cut = std::string(30, 'a') + "\r\n" + std::string(8, 'b');
  ASSERT_EQ(file_text(paper), cut);

  // Each pair holds the file's text before the printout and the text expected ahead of the new
  // line. A file that ends in a lone carriage return is owed only the line feed.
  const std::pair<std::string, std::string> cases[] = {
      {cut, cut + "\r\n"},
      {"half a line end\r", "half a line end\r\n"},
      {"a whole line\r\n", "a whole line\r\n"},
      {"a line of the user's own\n", "a line of the user's own\n"},
      {"", ""},
  };
  for (const auto& [before, owed] : cases) {
    // The first case uses the file just as the child left it, so it has to stay first; the later
    // ones overwrite the file.
    if (before != cut) std::ofstream(paper, std::ios::binary | std::ios::trunc) << before;
    FaultRecorder recorder;
    PrinterPort port(recorder.handler());
    // The two blanks must land after the owed line end, not at the end of the old, unfinished
    // line.
    port.move_to_column(3);
    port.put_line("next");
    EXPECT_EQ(file_text(paper), owed + "  next\r\n") << before;
    EXPECT_TRUE(recorder.faults().empty());
  }
}

// A missing path becomes a plain file, but never in /dev or below it, however
// the path gets there.
TEST(PrinterDevice, NothingIsCreatedInTheFolderOfDevices) {
  TemporaryFolder folder;
  const std::string absent_device = "/dev/ovencraft-absent-lpt-" + std::to_string(::getpid());
  // Ordinary users can usually write in /dev/shm, so a file created there by mistake would show up
  // even when the test runs without root rights.
  const std::string absent_below = "/dev/shm/ovencraft-absent-lpt-" + std::to_string(::getpid());
  std::filesystem::create_directory_symlink("/dev", folder / "devices");
  // The links point at files that do not exist. Opening such a link with O_CREAT creates its
  // target, which is how a path outside /dev could still create something inside it.
  std::filesystem::create_symlink(absent_device, folder / "to-a-device");
  std::filesystem::create_symlink(folder / "later.txt", folder / "to-a-file");
  // A relative target counts from the folder the link is in, not from the current folder.
  std::filesystem::create_symlink("to-a-device", folder / "to-a-link-to-a-device");
  std::filesystem::create_symlink("neighbour.txt", folder / "to-a-neighbour");
  struct Case {
    std::string path;
    std::string lands_at;
    std::optional<PrinterFault> fault;
  };
  // lands_at is where a file would appear once links and ".." are resolved. substr(5) cuts off
  // "/dev/". The row with "/../../dev/" reaches /dev from a folder up to two levels deep, since
  // ".." at the root stays there.
  const Case cases[] = {
      {absent_device, absent_device, PrinterFault::device_unavailable},
      {absent_below, absent_below, PrinterFault::device_unavailable},
      {folder.path().string() + "/../../dev/" + absent_device.substr(5), absent_device,
       PrinterFault::device_unavailable},
      {(folder.path() / "devices" / absent_device.substr(5)).string(), absent_device,
       PrinterFault::device_unavailable},
      {folder / "to-a-device", absent_device, PrinterFault::device_unavailable},
      {folder / "to-a-link-to-a-device", absent_device, PrinterFault::device_unavailable},
      {folder / "paper.txt", folder / "paper.txt", std::nullopt},
      {folder / "to-a-file", folder / "later.txt", std::nullopt},
      {folder / "to-a-neighbour", folder / "neighbour.txt", std::nullopt},
  };
  for (const Case& c : cases) {
    ScopedEnvironment printer("OVENCRAFT_PRINTER", c.path.c_str());
    FaultRecorder recorder;
    PrinterPort(recorder.handler()).put_line("x");
    const bool created = std::filesystem::exists(c.lands_at);
    // Cleans up before the checks, because a failing ASSERT leaves the test at once and would
    // leave the file in /dev.
    if (c.fault) std::filesystem::remove(c.lands_at);
    EXPECT_EQ(created, !c.fault) << c.path;
    ASSERT_EQ(recorder.faults().size(), c.fault ? 1u : 0u) << c.path;
    if (c.fault) {
      EXPECT_EQ(recorder.faults()[0].fault, *c.fault) << c.path;
    } else {
      EXPECT_EQ(file_text(c.lands_at), "x\r\n") << c.path;
    }
  }
}

// Takes the lock of a file as another run would, until the end of the scope.
class HeldLock {
 public:
  explicit HeldLock(const std::string& path)
      : fd_(::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644)) {
    // A flock lock belongs to one opening of the file, so it also shuts out a port in this same
    // process that opens the path itself. If the open failed, fd_ is -1 and this check fails too.
    EXPECT_EQ(::flock(fd_, LOCK_EX | LOCK_NB), 0) << path;
  }
  // Closing the only descriptor of this opening gives up the lock.
  ~HeldLock() { ::close(fd_); }
  HeldLock(const HeldLock&) = delete;
  HeldLock& operator=(const HeldLock&) = delete;

 private:
  int fd_;
};

// A plain file as the paper, which runs elsewhere may be printing into too.
class SharedFile : public ::testing::Test {
 protected:
  // Members are built in this order, and each needs the one before it: the path needs the folder,
  // and the variable needs the path.
  TemporaryFolder folder_;
  std::string paper_ = folder_ / "paper.txt";
  ScopedEnvironment printer_{"OVENCRAFT_PRINTER", paper_.c_str()};
};

// Two runs into one file at once: the second waits for the first to end, and
// each printout lands whole.
TEST_F(SharedFile, RunsFollowOneAnotherWhole) {
  // Much longer than the 300 ms the second run is kept waiting below, so that wait cannot turn
  // into a timeout fault.
  ScopedEnvironment timeout("OVENCRAFT_PRINTER_TIMEOUT", "20");
  FaultRecorder first_recorder;
  FaultRecorder second_recorder;
  PrinterPort first(first_recorder.handler());
  first.move_to_column(3);
  first.put_line("first one");
  // The lambda uses the recorders by reference. The future from std::async waits for its thread
  // when destroyed, and it is declared after them, so they outlive the thread.
  auto second = std::async(std::launch::async, [&] {
    PrinterPort port(second_recorder.handler());
    port.move_to_column(5);
    port.put_line("second one");
    port.put_line("second two");
    port.end_run();
  });
  EXPECT_EQ(second.wait_for(milliseconds{300}), std::future_status::timeout)
      << "the second run waits while the first holds the file";
  first.put_line("first two");
  // Frees the file for the second run. This must come before second.get(), or the second run would
  // wait out its timeout.
  first.end_run();
  second.get();
  EXPECT_EQ(file_text(paper_), "  first one\r\nfirst two\r\n    second one\r\nsecond two\r\n");
  EXPECT_TRUE(first_recorder.faults().empty());
  EXPECT_TRUE(second_recorder.faults().empty());
}

TEST_F(SharedFile, AFileHeldPastTheTimeoutIsADeviceTimeout) {
  ScopedEnvironment timeout("OVENCRAFT_PRINTER_TIMEOUT", "0.3");
  FaultRecorder recorder;
  {
    // Creates the file, empty, and holds it until the end of this block; the later check for empty
    // text shows that the refused run wrote nothing.
    HeldLock elsewhere(paper_);
    const auto start = Clock::now();
    PrinterPort port(recorder.handler());
    port.move_to_column(31);
    const unsigned failing_line = __LINE__ - 1;
    port.put_line("RIDAR and FROSTING");
    const milliseconds waited = since(start);
    ASSERT_EQ(recorder.faults().size(), 1u);
    EXPECT_EQ(recorder.faults()[0].fault, PrinterFault::device_timeout);
    EXPECT_EQ(recorder.faults()[0].line, failing_line);
    EXPECT_GE(waited, milliseconds{300});
    EXPECT_LT(waited, milliseconds{5'000});
  }
  EXPECT_EQ(file_text(paper_), "");
  // A new port starts a new run, which gets the lock now that the block has ended.
  PrinterPort(recorder.handler()).put_line("once it is free");
  EXPECT_EQ(file_text(paper_), "once it is free\r\n");
  EXPECT_EQ(recorder.faults().size(), 1u);
}

TEST(PrinterDevice, TheEnvironmentIsReadAtTheFirstCharacter) {
  TemporaryFolder folder;
  // Fixes the mask so that the mode checked at the end does not depend on the caller: 0644 with
  // 022 taken away is still 0644.
  const mode_t old_mask = ::umask(022);
  ScopedEnvironment printer("OVENCRAFT_PRINTER", (folder / "before.txt").c_str());
  FaultRecorder recorder;
  PrinterPort port(recorder.handler());
  ::setenv("OVENCRAFT_PRINTER", (folder / "after.txt").c_str(), 1);
  // Column 1 at count 0 and the empty text both send no character, so nothing may be opened or
  // created yet.
  port.move_to_column(1);
  port.put_text("");
  EXPECT_TRUE(std::filesystem::is_empty(folder.path()));
  port.put_line("x");
  port.end_run();
  ::umask(old_mask);
  EXPECT_FALSE(std::filesystem::exists(folder / "before.txt"));
  EXPECT_EQ(file_text(folder / "after.txt"), "x\r\n");
  struct stat status = {};
  ASSERT_EQ(::stat((folder / "after.txt").c_str(), &status), 0);
  EXPECT_EQ(status.st_mode & 0777, 0644u);
}

TEST(PrinterDevice, ARelativePathIsInTheCurrentFolder) {
  TemporaryFolder folder;
  // The current folder belongs to the whole process, so it is put back before the result is read
  // through the full path.
  const auto old_folder = std::filesystem::current_path();
  std::filesystem::current_path(folder.path());
  ScopedEnvironment printer("OVENCRAFT_PRINTER", "paper.txt");
  FaultRecorder recorder;
  PrinterPort(recorder.handler()).put_line("here");
  std::filesystem::current_path(old_folder);
  EXPECT_EQ(file_text(folder / "paper.txt"), "here\r\n");
}

// A pipe that has no reader until a test opens one, with a timeout of 0.3 seconds for each run.
class NamedPipe : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(::mkfifo(path_.c_str(), 0600), 0); }
  void TearDown() override {
    if (reader_ >= 0) ::close(reader_);
  }
  void open_reader() {
    // Without O_NONBLOCK this open would wait for a writer, which the same thread only starts
    // later.
    reader_ = ::open(path_.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader_, 0);
  }

  TemporaryFolder folder_;
  std::string path_ = folder_ / "lpt1";
  // Stays -1 while no reader is open; TearDown closes only a real descriptor.
  int reader_ = -1;
  ScopedEnvironment printer_{"OVENCRAFT_PRINTER", path_.c_str()};
  ScopedEnvironment timeout_{"OVENCRAFT_PRINTER_TIMEOUT", "0.3"};
  FaultRecorder recorder_;
};

TEST_F(NamedPipe, AReaderThatStopsReadingTimesOut) {
  open_reader();
  // Makes the pipe small so that it fills after a few lines.
  ASSERT_GT(::fcntl(reader_, F_SETPIPE_SZ, 4096), 0);
  PrinterPort port(recorder_.handler());
  std::string sent;
  const auto start = Clock::now();
  for (int line = 0; line < 1000 && recorder_.faults().empty(); ++line) {
    // The letter changes from line to line, so a lost or repeated line shows when the bytes are
    // compared.
    const std::string text(70, static_cast<char>('a' + line % 26));
    port.put_line(text);
    sent += text + "\r\n";
  }
  const milliseconds waited = since(start);
  ASSERT_EQ(recorder_.faults().size(), 1u);
  EXPECT_EQ(recorder_.faults()[0].fault, PrinterFault::device_timeout);
  EXPECT_GE(waited, milliseconds{300});
  EXPECT_LT(waited, milliseconds{5'000});
  const std::string taken = drain(reader_);
  // With 4096 bytes, 56 lines of 72 bytes (4032) fit and the 57th does not: 4032 + 72 is 4104,
  // above 4096.
  EXPECT_GT(taken.size() + 72, 4096u) << "the pipe was filled up to its last line";
  // The refused line was added to sent as well, so sent is longer than what the pipe took.
  EXPECT_LT(taken.size(), sent.size());
  EXPECT_EQ(sent.substr(0, taken.size()), taken) << "what was sent before the fault stays sent";
}

TEST_F(NamedPipe, AReaderThatGoesAwayIsAnIoErrorAndNotTheEnd) {
  open_reader();
  PrinterPort port(recorder_.handler());
  port.put_line("first");
  EXPECT_EQ(drain(reader_), "first\r\n");
  ::close(std::exchange(reader_, -1));
  // Writing to a pipe without a reader fails with EPIPE and raises SIGPIPE, which ends a process
  // by default; reaching the checks below shows that the program lives on.
  port.put_line("second");
  port.put_line("third");
  ASSERT_EQ(recorder_.faults().size(), 1u);
  EXPECT_EQ(recorder_.faults()[0].fault, PrinterFault::io_error);
}

TEST_F(NamedPipe, NoReaderWithinTheTimeoutIsADeviceTimeout) {
  PrinterPort port(recorder_.handler());
  const auto start = Clock::now();
  // No test code has opened the reading end, so the whole wait is for a reader to come.
  port.put_line("nobody reads this");
  const milliseconds waited = since(start);
  ASSERT_EQ(recorder_.faults().size(), 1u);
  EXPECT_EQ(recorder_.faults()[0].fault, PrinterFault::device_timeout);
  EXPECT_GE(waited, milliseconds{300});
  EXPECT_LT(waited, milliseconds{5'000});
}

TEST_F(NamedPipe, AReaderThatComesLateIsWaitedFor) {
  std::string taken;
  std::thread late_reader([&] {
    // Late, but well within the 300 ms timeout.
    std::this_thread::sleep_for(milliseconds{100});
    const int fd = ::open(path_.c_str(), O_RDONLY | O_NONBLOCK);
    taken = read_until_closed(fd);
    ::close(fd);
  });
  {
    // The port must be gone before the join: the reader sees the end of the pipe only when the
    // writer has closed it, and would otherwise read on until its three seconds are over.
    PrinterPort port(recorder_.handler());
    port.put_line("late but printed");
  }
  late_reader.join();
  EXPECT_TRUE(recorder_.faults().empty());
  EXPECT_EQ(taken, "late but printed\r\n");
}

}  // namespace
}  // namespace kit
