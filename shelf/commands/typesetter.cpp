// fork and exec, the JSON written through a pipe; while it is written a
// typesetter that ends early must not end SHELF by SIGPIPE, so it is ignored
// for that time and the write fails instead.
#include "shelf/commands/typesetter.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>

namespace shelf {

namespace {

// The typesetter's path: TYPESET.EXE beside this program.
std::string typesetter_path() {
  std::string self(4096, '\0');
  const ssize_t length = ::readlink("/proc/self/exe", self.data(), self.size());
  if (length <= 0) return "TYPESET.EXE";
  self.resize(static_cast<std::size_t>(length));
  return self.substr(0, self.rfind('/') + 1) + "TYPESET.EXE";
}

void write_all(int fd, std::string_view text) {
  while (!text.empty()) {
    const ssize_t written = ::write(fd, text.data(), text.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return;  // the typesetter ended; its status says why
    text.remove_prefix(static_cast<std::size_t>(written));
  }
}

[[noreturn]] void run_child(const std::string& path, const std::vector<std::string>& arguments,
                            int input, int output) {
  if (::dup2(input, STDIN_FILENO) < 0 || ::dup2(output, STDOUT_FILENO) < 0) ::_exit(127);
  std::vector<char*> argv{const_cast<char*>(path.c_str())};
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  ::execv(path.c_str(), argv.data());
  const std::string message =
      "ovencraftworks: cannot start " + path + ": " + std::strerror(errno) + "\n";
  (void)!::write(STDERR_FILENO, message.data(), message.size());
  ::_exit(127);
}

}  // namespace

Typeset typeset(const std::vector<std::string>& arguments, std::string_view json, int output) {
  const std::string path = typesetter_path();
  int pipe_ends[2];
  if (::pipe2(pipe_ends, O_CLOEXEC) != 0) {
    return {false, std::string("cannot start the typesetter: ") + std::strerror(errno)};
  }
  const pid_t child = ::fork();
  if (child < 0) {
    ::close(pipe_ends[0]);
    ::close(pipe_ends[1]);
    return {false, std::string("cannot start the typesetter: ") + std::strerror(errno)};
  }
  if (child == 0) run_child(path, arguments, pipe_ends[0], output);
  ::close(pipe_ends[0]);
  struct sigaction ignore {
  }, before{};
  ignore.sa_handler = SIG_IGN;
  ::sigaction(SIGPIPE, &ignore, &before);
  write_all(pipe_ends[1], json);
  ::close(pipe_ends[1]);
  ::sigaction(SIGPIPE, &before, nullptr);
  int status = 0;
  while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  if (WIFEXITED(status)) return {WEXITSTATUS(status) == 0, ""};
  if (WTERMSIG(status) == SIGPIPE) return {false, "", true};
  return {false, "the typesetter ended by signal " + std::to_string(WTERMSIG(status))};
}

}  // namespace shelf
