// Starting a program on its pseudo-terminal and reading what it writes.
#include "bench/terminal_run.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "testing/terminal_settings.h"

namespace bench {

namespace {
// Runs one child on a pseudo-terminal: the constructor opens both ends, start launches the child
// on the slave end, and read_some gathers its output from the master end into received_. That
// buffer is never emptied, so the sizes waited for are totals since the start. until_bytes
// measures from the clock set in start, which therefore has to come first; type_until_bytes takes
// its own starting time.
constexpr int kTimeoutMs = 10000;

// The pointers lead into the strings of `items`, which must outlive the result unchanged. The
// closing null marks the end of the list for execve.
std::vector<char*> c_strings(const std::vector<std::string>& items) {
  std::vector<char*> out;
  for (const std::string& item : items) out.push_back(const_cast<char*>(item.c_str()));
  out.push_back(nullptr);
  return out;
}

[[noreturn]] void give_up(const std::string& why) {
  std::fprintf(stderr, "benchmark: %s\n", why.c_str());
  std::exit(1);
}
}  // namespace

double now_ms() {
  using namespace std::chrono;
  return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

TerminalRun::TerminalRun(DriverOutput output, std::vector<std::string> environment)
    : environment_(std::move(environment)) {
  termios settings = e2e::cooked_terminal_settings();
  if (output == DriverOutput::raw) settings.c_oflag &= ~static_cast<tcflag_t>(OPOST);
  winsize size{};
  size.ws_row = 25;
  size.ws_col = 80;
  if (openpty(&master_, &slave_, nullptr, &settings, &size) != 0) give_up("openpty failed");
  // The originals close at exec; the child keeps the slave only as descriptors 0 to 2, since dup2
  // does not copy this flag.
  fcntl(master_, F_SETFD, FD_CLOEXEC);
  fcntl(slave_, F_SETFD, FD_CLOEXEC);
  // Non-blocking, so that the read loop in read_some ends once the terminal is drained instead of
  // hanging.
  fcntl(master_, F_SETFL, fcntl(master_, F_GETFL) | O_NONBLOCK);
}

TerminalRun::~TerminalRun() {
  // pid_ is -1 until start, and kill with -1 would signal every process this one may signal.
  if (pid_ > 0) {
    kill(pid_, SIGKILL);
    int status = 0;
    while (waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
    }
  }
  close(master_);
  close(slave_);
}

void TerminalRun::start(const std::filesystem::path& folder, const std::vector<std::string>& argv) {
  // All strings and arrays are built before vfork, because the child borrows the parent's memory
  // and must not allocate.
  const std::string program = (folder / argv.front()).string();
  const std::string directory = folder.string();
  std::vector<char*> args = c_strings(argv);
  std::vector<char*> env = c_strings(environment_);
  started_ms_ = now_ms();
  pid_ = vfork();
  if (pid_ == 0) {
    // Only calls that are safe in a vforked child.
    setsid();
    // Only a session leader can take a controlling terminal, so setsid comes first.
    ioctl(slave_, TIOCSCTTY, 0);
    for (int fd = 0; fd < 3; ++fd) dup2(slave_, fd);
    if (chdir(directory.c_str()) != 0) _exit(126);
    execve(program.c_str(), args.data(), env.data());
    _exit(127);
  }
  if (pid_ < 0) give_up("cannot start " + program);
}

bool TerminalRun::read_some(int wait_ms) {
  pollfd input{master_, POLLIN, 0};
  if (poll(&input, 1, wait_ms) <= 0) return false;
  char buffer[8192];
  bool arrived = false;
  for (ssize_t n; (n = read(master_, buffer, sizeof buffer)) > 0;) {
    received_.append(buffer, static_cast<std::size_t>(n));
    arrived = true;
  }
  return arrived;
}

double TerminalRun::until_bytes(std::size_t size) {
  return wait_for_bytes(size, started_ms_);
}

double TerminalRun::type_until_bytes(const std::string& keys, std::size_t size) {
  const double typed_ms = now_ms();
  if (write(master_, keys.data(), keys.size()) != static_cast<ssize_t>(keys.size())) {
    give_up("cannot type on the terminal");
  }
  return wait_for_bytes(size, typed_ms);
}

double TerminalRun::wait_for_bytes(std::size_t size, double since_ms) {
  const double deadline = since_ms + kTimeoutMs;
  while (received_.size() < size) {
    // poll returns as soon as bytes arrive; the 10 ms only limit how long the deadline goes
    // unchecked, not the precision of the time.
    read_some(10);
    if (now_ms() > deadline) {
      give_up("only " + std::to_string(received_.size()) + " of " + std::to_string(size) +
              " bytes came from pid " + std::to_string(pid_));
    }
  }
  return now_ms() - since_ms;
}

void TerminalRun::until_quiet(int quiet_ms) {
  while (read_some(quiet_ms)) {
  }
}

long peak_memory_kb(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(status, line);) {
    // The label is 6 characters long; stol skips the blanks and stops at the unit, so "VmHWM:
    // 1540 kB" gives 1540.
    if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
  }
  return -1;
}

}  // namespace bench
