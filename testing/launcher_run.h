// Running the installed launcher as a user types a command at a shell, for
// the tests of the installed commands: in a temporary folder of the test's
// own, with standard input from /dev/null (or a file) and its output into
// files, and the user's data folder (XDG_DATA_HOME) inside the test's folder,
// so that no test sees or changes the own recipes of the user running it.
#pragma once

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "testing/installed_launcher.h"
#include "testing/printout_test_support.h"

namespace installed {

struct Ran {
  int status = -1;  // the exit status, or 128 + the signal that ended it
  std::string out, err;
};

// The child's side of a run: its folder, its environment (XDG_DATA_HOME the
// folder's "data" and the C locale, whatever the tests were started in, unless
// `env` says), its input, its output, the launcher.
[[noreturn]] inline void exec_launcher(const std::vector<std::string>& words,
                                       const std::filesystem::path& folder,
                                       const std::map<std::string, std::string>& env, int out,
                                       int err, const char* input = "/dev/null") {
  if (::chdir(folder.c_str()) != 0) std::_Exit(126);
  ::setenv("XDG_DATA_HOME", (folder / "data").c_str(), 1);
  ::setenv("LC_ALL", "C", 1);
  for (const auto& [name, value] : env) ::setenv(name.c_str(), value.c_str(), 1);
  ::dup2(out, STDOUT_FILENO);
  ::dup2(err, STDERR_FILENO);
  const int in = ::open(input, O_RDONLY);
  ::dup2(in, STDIN_FILENO);
  std::vector<char*> argv = {const_cast<char*>("ovencraftworks")};
  for (const std::string& word : words) argv.push_back(const_cast<char*>(word.c_str()));
  argv.push_back(nullptr);
  ::execv(launcher().c_str(), argv.data());
  std::_Exit(127);
}

inline int exit_status(pid_t child) {
  int status = 0;
  while (::waitpid(child, &status, 0) < 0) {
  }
  return WIFSIGNALED(status) ? 128 + WTERMSIG(status) : WEXITSTATUS(status);
}

inline std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// A test in a temporary folder of its own, which it runs the launcher in.
class LauncherTest : public testing::Test {
 protected:
  void SetUp() override {
    if (!std::filesystem::exists(launcher())) GTEST_SKIP() << launcher() << " is not installed";
    char pattern[] = "/tmp/ovencraft-commands-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    folder_ = pattern;
  }
  void TearDown() override {
    std::error_code ignored;
    if (!folder_.empty()) std::filesystem::remove_all(folder_, ignored);
  }

  // `ovencraftworks WORD...` in the test's folder, its output into files.
  Ran run(const std::vector<std::string>& words,
          const std::map<std::string, std::string>& env = {{"OVENCRAFT_PRINTER", "paper.txt"}}) {
    const std::filesystem::path out = folder_ / ".out", err = folder_ / ".err";
    const int out_fd = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    const int err_fd = ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    const pid_t child = ::fork();
    if (child == 0) exec_launcher(words, folder_, env, out_fd, err_fd);
    ::close(out_fd);
    ::close(err_fd);
    Ran ran{exit_status(child), catalogue::testing::file_bytes(out),
            catalogue::testing::file_bytes(err)};
    std::filesystem::remove(out);
    std::filesystem::remove(err);
    EXPECT_EQ(ran.out.find('\x1b'), std::string::npos) << "an escape sequence on a pipe";
    return ran;
  }

  std::filesystem::path folder_;
};

}  // namespace installed
