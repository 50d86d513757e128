// fork and exec rather than system(3), so that the file is an argument of its
// own and never part of the shell's words.
#include "shelf/commands/editor.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>

namespace shelf {

namespace {

constexpr int kNotStarted = 127;  // the shell's status for a command it cannot find or run

// The dispositions of Ctrl-C and Ctrl-\ while the editor runs.
class IgnoredInterrupts {
 public:
  IgnoredInterrupts() {
    struct sigaction ignore = {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    sigaction(SIGINT, &ignore, &interrupt_);
    sigaction(SIGQUIT, &ignore, &quit_);
  }
  ~IgnoredInterrupts() {
    sigaction(SIGINT, &interrupt_, nullptr);
    sigaction(SIGQUIT, &quit_, nullptr);
  }
  IgnoredInterrupts(const IgnoredInterrupts&) = delete;
  IgnoredInterrupts& operator=(const IgnoredInterrupts&) = delete;

 private:
  struct sigaction interrupt_ = {}, quit_ = {};
};

// In the child: the signals as the user's programs expect them, then the shell.
[[noreturn]] void become_editor(const std::string& editor, const std::string& path) {
  std::signal(SIGINT, SIG_DFL);
  std::signal(SIGQUIT, SIG_DFL);
  sigset_t none;
  sigemptyset(&none);
  sigprocmask(SIG_SETMASK, &none, nullptr);
  const std::string command = editor + " \"$1\"";
  execl("/bin/sh", "sh", "-c", command.c_str(), "sh", path.c_str(), static_cast<char*>(nullptr));
  _exit(kNotStarted);
}

}  // namespace

std::string editor_setting() {
  for (const char* variable : {"VISUAL", "EDITOR"}) {
    const char* value = std::getenv(variable);
    if (value && value[0] != '\0') return value;
  }
  return "sensible-editor";
}

std::string run_editor(const std::string& editor, const std::string& path) {
  const IgnoredInterrupts ignored;
  const pid_t child = fork();
  if (child < 0) return "the editor cannot be started: " + std::string(std::strerror(errno));
  if (child == 0) become_editor(editor, path);
  int status = 0;
  while (waitpid(child, &status, 0) < 0) {
    if (errno != EINTR)
      return "the editor cannot be waited for: " + std::string(std::strerror(errno));
  }
  const std::string which = "the editor '" + editor + "'";
  if (WIFSIGNALED(status)) return which + " was ended by " + strsignal(WTERMSIG(status));
  if (WEXITSTATUS(status) == kNotStarted) {
    return which + " cannot be started (name yours in VISUAL or EDITOR)";
  }
  if (WEXITSTATUS(status) != 0) {
    return which + " ended with status " + std::to_string(WEXITSTATUS(status));
  }
  return {};
}

}  // namespace shelf
