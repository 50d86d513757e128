// Opening the pseudo-terminal and starting the child on it.
#include "testing/launch.h"

#include <errno.h>
#include <fcntl.h>
#include <pty.h>
#include <signal.h>
#include <string.h>
#include <sys/ioctl.h>
#include <unistd.h>
#include <utmp.h>

#include <algorithm>

#include "testing/terminal_settings.h"

// Prepares everything a child program needs before forking, so that the child only has to attach
// the terminal, reset what it inherited and exec. launch opens the terminal and the optional pipe,
// builds the argument arrays and forks; become_program runs in the child and never returns.
// Failures in the parent come back in the error text with the descriptors closed, while those in
// the child show only as exit status 126 or 127. child_environment is separate and builds the list
// a caller can put in the request.
extern char** environ;

namespace e2e {

namespace {
// The pointers borrow from the strings, so the vector passed in must outlive the result. execve
// needs the null at the end.
std::vector<char*> c_strings(const std::vector<std::string>& items) {
  std::vector<char*> out;
  for (const std::string& item : items) out.push_back(const_cast<char*>(item.c_str()));
  out.push_back(nullptr);
  return out;
}

void set_flag(int fd, int get, int set, int flag) {
  fcntl(fd, set, fcntl(fd, get) | flag);
}

// Descriptors that were never opened are still -1 and are skipped.
void close_all(Launched& l, int stderr_write) {
  for (int fd : {l.master, l.slave, l.stderr_read, stderr_write}) {
    if (fd >= 0) close(fd);
  }
  l.master = l.slave = l.stderr_read = -1;
}

// In the child between fork and exec: async-signal-safe calls only.
[[noreturn]] void become_program(const LaunchRequest& request, const Launched& l, int stderr_write,
                                 char* const* argv, char* const* envp) {
  if (login_tty(dup(l.slave)) != 0) _exit(126);
  // This has to follow login_tty, which puts the terminal on descriptors 0 to 2 and would
  // overwrite the pipe.
  if (stderr_write >= 0) dup2(stderr_write, STDERR_FILENO);
  sigset_t none;
  // A blocked signal mask and ignored signals survive exec, so the program would otherwise start
  // with those of the test runner.
  sigemptyset(&none);
  sigprocmask(SIG_SETMASK, &none, nullptr);
  for (int sig = 1; sig < NSIG; ++sig) signal(sig, SIG_DFL);
  if (request.file_size_limit) {
    const rlimit limit = {*request.file_size_limit, *request.file_size_limit};
    if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(126);
  }
  // This comes before execve, so a relative executable path is looked up from the working folder.
  if (chdir(request.working_dir.c_str()) != 0) {
    const char text[] = "e2e harness: cannot enter the working folder\n";
    [[maybe_unused]] ssize_t ignored = write(STDERR_FILENO, text, sizeof text - 1);
    _exit(127);
  }
  execve(request.executable.c_str(), argv, envp);
  const char text[] = "e2e harness: cannot execute the program: ";
  [[maybe_unused]] ssize_t ignored = write(STDERR_FILENO, text, sizeof text - 1);
  const char* why = strerror(errno);
  ignored = write(STDERR_FILENO, why, strlen(why));
  ignored = write(STDERR_FILENO, "\n", 1);
  // _exit leaves out the exit handlers and the buffered output copied from the parent, which would
  // otherwise run or appear twice.
  _exit(127);
}
}  // namespace

Launched launch(const LaunchRequest& request) {
  Launched l;
  termios settings = cooked_terminal_settings();
  if (request.echo == Echo::Off) settings.c_lflag &= ~static_cast<tcflag_t>(ECHO);
  winsize size{};
  size.ws_row = static_cast<unsigned short>(request.rows);
  size.ws_col = static_cast<unsigned short>(request.cols);
  if (openpty(&l.master, &l.slave, nullptr, &settings, &size) != 0) {
    l.error = std::string("openpty: ") + strerror(errno);
    return l;
  }
  // Read back before the fork, while the program cannot have changed them yet.
  tcgetattr(l.slave, &l.settings);
  int stderr_write = -1;
  if (request.stderr_to == StderrTo::Pipe) {
    int ends[2];
    if (pipe2(ends, O_CLOEXEC) != 0) {
      l.error = std::string("pipe: ") + strerror(errno);
      close_all(l, -1);
      return l;
    }
    l.stderr_read = ends[0];
    stderr_write = ends[1];
    // Only the parent's reading end is made non-blocking; the program's writes to standard error
    // still block as usual.
    set_flag(l.stderr_read, F_GETFL, F_SETFL, O_NONBLOCK);
  }
  set_flag(l.master, F_GETFD, F_SETFD, FD_CLOEXEC);
  set_flag(l.slave, F_GETFD, F_SETFD, FD_CLOEXEC);
  set_flag(l.master, F_GETFL, F_SETFL, O_NONBLOCK);

  // Built before the fork, because allocating memory in the child could hang on a lock held by
  // another thread.
  std::vector<char*> argv = c_strings(request.argv);
  std::vector<char*> envp = c_strings(request.environment);
  l.pid = fork();
  if (l.pid < 0) {
    l.error = std::string("fork: ") + strerror(errno);
    close_all(l, stderr_write);
    return l;
  }
  if (l.pid == 0) become_program(request, l, stderr_write, argv.data(), envp.data());
  // While the parent held this end open, reading the pipe would never reach end of file.
  if (stderr_write >= 0) close(stderr_write);
  return l;
}

std::vector<std::string> child_environment(const std::string& term,
                                           const std::map<std::string, std::string>& set,
                                           const std::vector<std::string>& unset) {
  // Names in the set are dropped from the inherited list so that none appears twice.
  auto dropped = [&](std::string_view name) {
    return name == "TERM" || name == "LINES" || name == "COLUMNS" ||
           set.contains(std::string(name)) ||
           std::find(unset.begin(), unset.end(), name) != unset.end();
  };
  std::vector<std::string> out;
  for (char** item = environ; *item != nullptr; ++item) {
    std::string_view entry(*item);
    if (!dropped(entry.substr(0, entry.find('=')))) out.emplace_back(entry);
  }
  bool term_unset = std::find(unset.begin(), unset.end(), "TERM") != unset.end();
  // A TERM in the set wins over both the argument and an unset; an unset alone holds back the
  // argument.
  if (!term.empty() && !term_unset && !set.contains("TERM")) out.push_back("TERM=" + term);
  for (const auto& [name, value] : set) out.push_back(name + "=" + value);
  return out;
}

}  // namespace e2e
