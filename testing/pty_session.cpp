// Running a session: filling the run folder, starting the program, moving
// its output onto the emulated screen, and the bounded waits.
#include "testing/pty_session.h"

#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <string.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <thread>

namespace e2e {

namespace fs = std::filesystem;

namespace {
// After the program has ended, output still on its way through the terminal
// counts as arrived once nothing more has come for this long.
constexpr Millis kSettle = 100ms;
// The longest one pump() sleeps in poll, and so how often the waits look again at their condition
// and deadline.
constexpr Millis kPumpSlice = 10ms;
constexpr Millis kTypingLimit = 5000ms;

// Both waitpid calls here ask for ended children and not stopped ones, so a status that is not a
// signal's is an exit. The field that does not apply keeps its default: -1 for the exit code, 0
// for the signal.
Ending ending_from(int status) {
  if (WIFSIGNALED(status)) return Ending{EndKind::Signalled, -1, WTERMSIG(status)};
  return Ending{EndKind::Exited, WEXITSTATUS(status), 0};
}

long long millis(Millis m) {
  return static_cast<long long>(m.count());
}

std::string quoted(std::string_view text) {
  return "\"" + std::string(text) + "\"";
}
}  // namespace

std::string describe(const Ending& ending) {
  switch (ending.kind) {
    case EndKind::NotStarted:
      return "not started";
    case EndKind::Running:
      return "still running";
    case EndKind::Exited:
      return "exit status " + std::to_string(ending.exit_code);
    case EndKind::Signalled:
      return "killed by signal " + std::to_string(ending.signal) + " (" + strsignal(ending.signal) +
             ")";
  }
  return "?";
}

PtySession::PtySession(SessionOptions options)
    : options_(std::move(options)),
      screen_(options_.rows, options_.cols,
              [this](std::string_view bytes) { reply_to_program(bytes); }) {
  // The preload goes in while master_ is still -1, so an answer the screen gives to it is dropped
  // by reply_to_program() and never reaches the program as typed input.
  screen_.feed(options_.preload);
  last_output_ = ended_at_ = Clock::now();
  std::string error = start();
  // A failed start is a test failure, not an exception: the object lives on as NotStarted, and its
  // waits then fail at once with "nothing was started".
  if (!error.empty()) ADD_FAILURE() << "cannot start " << options_.program << ": " << error;
}

PtySession::~PtySession() {
  // This body runs before the members are destroyed, so a program still running is killed and
  // reaped before folder_ goes. After a reap the pid may belong to another process, hence the
  // check.
  if (running()) kill_group();
  for (int fd : {master_, slave_, stderr_read_}) {
    if (fd >= 0) close(fd);
  }
}

// Returns an empty string on success. Each early return leaves pid_ and the descriptors at -1 and
// the ending at NotStarted, which the other methods test for.
std::string PtySession::start() {
  std::string error;
  std::vector<std::string> names =
      options_.programs ? *options_.programs : programs_in(options_.source_dir, error);
  if (!error.empty()) return error;
  for (const std::string& left : options_.leave_out) {
    auto at = std::find(names.begin(), names.end(), left);
    // A name that matches nothing is an error, since a misspelt one would otherwise leave the
    // program in the folder unnoticed.
    if (at == names.end()) return "nothing to leave out by the name " + left;
    names.erase(at);
  }
  error = folder_.place(options_.source_dir, names, options_.placement);
  if (!error.empty()) return error;

  fs::path cwd = folder_.path();
  if (!options_.working_dir.empty()) {
    cwd = options_.working_dir.is_absolute() ? options_.working_dir : cwd / options_.working_dir;
    std::error_code ec;
    fs::create_directories(cwd, ec);
  }
  // Called once the programs are placed and the working folder exists, so the callback can add to
  // or change both before the launch.
  if (options_.prepare) options_.prepare(folder_.path());

  LaunchRequest request;
  request.executable = folder_.path() / options_.program;
  // "./NAME" resolves only from the run folder; started from anywhere else, the program is given
  // its full path as its own name.
  std::string own_name =
      cwd == folder_.path() ? "./" + options_.program : request.executable.string();
  request.argv.push_back(own_name);
  request.argv.insert(request.argv.end(), options_.args.begin(), options_.args.end());
  request.environment =
      child_environment(options_.term.value_or(""), options_.env, options_.unset_env);
  request.working_dir = cwd;
  request.rows = options_.rows;
  request.cols = options_.cols;
  request.stderr_to = options_.stderr_to;
  request.file_size_limit = options_.file_size_limit;
  request.echo = options_.echo;

  Launched child = launch(request);
  if (!child.error.empty()) return child.error;
  pid_ = child.pid;
  master_ = child.master;
  slave_ = child.slave;
  stderr_read_ = child.stderr_read;
  settings_at_start_ = child.settings;
  // From here running() is true, which lets reap() wait for the child and makes the destructor
  // kill it. It is set last, when pid_ and the descriptors are in place.
  ending_ = Ending{EndKind::Running, -1, 0};
  return "";
}

// Called by the screen from inside feed(), so an answer is written while pump() is still reading.
// A short or failed write is ignored; there is no retry as in type().
void PtySession::reply_to_program(std::string_view bytes) {
  if (master_ < 0) return;
  [[maybe_unused]] ssize_t ignored = write(master_, bytes.data(), bytes.size());
}

void PtySession::type(std::string_view bytes) {
  if (master_ < 0) {
    ADD_FAILURE() << "typing into a session that did not start";
    return;
  }
  // One deadline covers the whole text, however many partial writes it takes. It is looked at only
  // when a write makes no progress.
  auto deadline = Clock::now() + kTypingLimit;
  while (!bytes.empty()) {
    ssize_t n = write(master_, bytes.data(), bytes.size());
    if (n > 0) {
      bytes.remove_prefix(static_cast<size_t>(n));
    } else if (n < 0 && errno != EAGAIN && errno != EINTR) {
      ADD_FAILURE() << "cannot type: " << strerror(errno);
      return;
    } else if (Clock::now() > deadline) {
      ADD_FAILURE() << "the program takes no more keys; " << bytes.size() << " bytes not typed\n"
                    << screen_dump();
      return;
    } else {
      // Reading the output here is what lets typing go on: a program blocked on a full terminal
      // would not get round to its keys if nobody took its output.
      pump(kPumpSlice);
    }
  }
}

void PtySession::make_terminal_nonblocking() {
  // O_NONBLOCK belongs to the open file and not to the descriptor, so setting it through slave_
  // changes it for each process sharing that open file. The other flags are read first and kept.
  if (slave_ < 0 || fcntl(slave_, F_SETFL, fcntl(slave_, F_GETFL) | O_NONBLOCK) != 0) {
    ADD_FAILURE() << "cannot make the terminal non-blocking: " << strerror(errno);
  }
}

void PtySession::write_as_shell(std::string_view bytes) {
  while (slave_ >= 0 && !bytes.empty()) {
    const ssize_t n = write(slave_, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      ADD_FAILURE() << "cannot write to the terminal: " << strerror(errno);
      return;
    }
    bytes.remove_prefix(static_cast<size_t>(n));
  }
}

// One step of each wait: sleeps until something arrives or `wait` is over, takes in what is there,
// then checks whether the program has ended. Returns whether bytes arrived.
bool PtySession::pump(Millis wait) {
  pollfd fds[2];
  nfds_t count = 0;
  if (master_ >= 0) fds[count++] = pollfd{master_, POLLIN, 0};
  if (stderr_read_ >= 0) fds[count++] = pollfd{stderr_read_, POLLIN, 0};
  if (count == 0) {
    // With nothing to poll it still sleeps, so that loops around pump() do not spin.
    std::this_thread::sleep_for(wait);
    return false;
  }
  // The result is not needed: the reads below find out for themselves what is there, and after a
  // timeout they simply get nothing.
  poll(fds, count, static_cast<int>(wait.count()));

  bool arrived = false;
  char buffer[4096];
  // Reads until nothing is left, so master_ has to be non-blocking; a blocking one would hang here
  // and no time limit would hold.
  for (ssize_t n; master_ >= 0 && (n = read(master_, buffer, sizeof buffer)) > 0;) {
    output_.append(buffer, static_cast<size_t>(n));
    // output_ is filled in either mode. With emulation off the screen keeps its earlier content,
    // so waits for text on it do not see what the program writes.
    if (options_.emulation == Emulation::On) {
      screen_.feed(std::string_view(buffer, static_cast<size_t>(n)));
    }
    arrived = true;
  }
  while (stderr_read_ >= 0) {
    ssize_t n = read(stderr_read_, buffer, sizeof buffer);
    if (n > 0) {
      stderr_text_.append(buffer, static_cast<size_t>(n));
      arrived = true;
      continue;
    }
    // End of file: no process holds the write end any more. Left open, the pipe would make poll()
    // return at once each time and turn the waits into busy loops.
    if (n == 0) {
      close(stderr_read_);
      stderr_read_ = -1;
    }
    break;
  }
  if (arrived) last_output_ = Clock::now();
  // The end is noticed after the reads, so last output may still be unread at this moment;
  // settled() allows for that.
  reap();
  return arrived;
}

void PtySession::drain() {
  pump(0ms);
}

void PtySession::reap() {
  if (!running()) return;
  int status = 0;
  // WNOHANG returns 0 while the program runs. Once the status is collected running() turns false,
  // so the same pid is not waited for twice.
  if (waitpid(pid_, &status, WNOHANG) == pid_) {
    ending_ = ending_from(status);
    ended_at_ = Clock::now();
  }
}

void PtySession::kill_group() {
  // The negative pid reaches the whole group, helpers included; the second call covers a program
  // that is not in a group of that number.
  kill(-pid_, SIGKILL);
  kill(pid_, SIGKILL);
  int status = 0;
  // Blocks until the program is reaped, so no zombie is left. A program that had ended just before
  // the kill keeps its own status here.
  while (waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
  }
  ending_ = ending_from(status);
  ended_at_ = Clock::now();
}

bool PtySession::settled() const {
  if (running()) return false;
  // Counted from the later of the two: ended at 1000 ms with last output at 1040 ms, it is settled
  // at 1140 ms. A session that never started also gets here, so wait_for() tests for that first.
  return Clock::now() - std::max(last_output_, ended_at_) >= kSettle;
}

testing::AssertionResult PtySession::failure(std::string_view what, std::string_view why) const {
  testing::AssertionResult result = testing::AssertionFailure();
  result << "waiting for " << what << ": " << why << "\nprogram: " << describe(ending_) << "\n"
         << screen_dump();
  if (options_.stderr_to == StderrTo::Pipe) result << "stderr: " << quoted(stderr_text_) << "\n";
  return result;
}

testing::AssertionResult PtySession::wait_for(const std::function<bool()>& done, Millis timeout,
                                              std::string_view what) {
  auto deadline = Clock::now() + timeout;
  while (true) {
    // The order matters: pumping first gives even a zero timeout one look at fresh output, and
    // asking done() before settled() lets a condition met by the program's last output succeed.
    pump(kPumpSlice);
    if (done()) return testing::AssertionSuccess();
    if (ending_.kind == EndKind::NotStarted) return failure(what, "nothing was started");
    if (settled()) return failure(what, "the program ended first");
    if (Clock::now() >= deadline) {
      return failure(what, "not there after " + std::to_string(millis(timeout)) + " ms");
    }
  }
}

testing::AssertionResult PtySession::wait_for_text(int row, std::string_view text, Millis timeout) {
  std::string what = "row " + std::to_string(row) + " to show " + quoted(text);
  return wait_for([&] { return screen_.row(row).find(text) != std::string::npos; }, timeout, what);
}

testing::AssertionResult PtySession::wait_for_screen_contains(std::string_view text,
                                                              Millis timeout) {
  return wait_for([&] { return screen_.contains(text); }, timeout,
                  "the screen to show " + quoted(text));
}

testing::AssertionResult PtySession::wait_quiet(Millis quiet, Millis timeout) {
  auto called = Clock::now();
  // Silence from before the call does not count: if the last output came 3 s ago, a quiet of 100
  // ms still takes 100 ms from now.
  return wait_for([&] { return Clock::now() - std::max(last_output_, called) >= quiet; }, timeout,
                  std::to_string(millis(quiet)) + " ms without output");
}

testing::AssertionResult PtySession::wait_exit(Millis timeout) {
  auto deadline = Clock::now() + timeout;
  while (running() && Clock::now() < deadline) pump(kPumpSlice);
  if (ending_.kind == EndKind::NotStarted) return failure("the end", "nothing was started");
  if (running()) {
    kill_group();
    return failure("the end", "still running after " + std::to_string(millis(timeout)) +
                                  " ms, so it was killed");
  }
  // Takes in the last output before the caller looks at the screen. The limit is for a helper that
  // outlives the program and keeps writing, with which the output would never settle.
  auto settle_limit = Clock::now() + 1000ms;
  while (!settled() && Clock::now() < settle_limit) pump(kPumpSlice);
  // Succeeds for any ending, a signal too; the status is only in the message. exited_with() is the
  // one that judges it.
  return testing::AssertionSuccess() << describe(ending_);
}

testing::AssertionResult PtySession::exited_with(int code, Millis timeout) {
  testing::AssertionResult ended = wait_exit(timeout);
  if (!ended) return ended;
  if (ending_.kind == EndKind::Exited && ending_.exit_code == code) return ended;
  return failure("exit status " + std::to_string(code), "it ended otherwise");
}

termios PtySession::termios_now() const {
  termios now{};
  // On Linux the master side reports the settings of the terminal the program uses, so this also
  // works after the program has ended. Without a start the result is all zeros.
  if (master_ >= 0) tcgetattr(master_, &now);
  return now;
}

void PtySession::resize(int rows, int cols) {
  winsize size{};
  size.ws_row = static_cast<unsigned short>(rows);
  size.ws_col = static_cast<unsigned short>(cols);
  // The terminal gets its new size before the signal goes out, so a handler that asks for the size
  // reads the new one. The screen is resized in between, ready for the redraw.
  if (master_ >= 0) ioctl(master_, TIOCSWINSZ, &size);
  screen_.resize(rows, cols);
  if (running()) kill(-pid_, SIGWINCH);
}

}  // namespace e2e
