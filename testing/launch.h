// Starting a program on a new pseudo-terminal: the terminal gets the cooked
// settings and the size asked for, the program gets it as its controlling
// terminal with standard input, output and (unless it goes to a pipe) error
// on it, in a session and process group of its own, in the folder and with
// the environment given, and the file size limit if one is given. All that can fail before the
// start is returned as text; a program file that cannot be executed ends the child with status 127
// after a line on its standard error.
#pragma once

#include <sys/resource.h>
#include <sys/types.h>
#include <termios.h>

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace e2e {

enum class StderrTo {
  Terminal,  // on the pseudo-terminal with the rest
  Pipe,      // kept apart, for PtySession::stderr_text
};

enum class Echo {
  On,   // the terminal echoes typed keys while the program does not take them raw
  Off,  // as after `stty -echo`: the screen shows only what the program writes
};

struct LaunchRequest {
  std::filesystem::path executable;
  std::vector<std::string> argv;
  std::vector<std::string> environment;  // "NAME=value" items
  std::filesystem::path working_dir;
  int rows = 25;
  int cols = 80;
  StderrTo stderr_to = StderrTo::Terminal;
  std::optional<rlim_t> file_size_limit;  // bytes, as `ulimit -f` sets it for the program
  Echo echo = Echo::On;
};

struct Launched {
  pid_t pid = -1;
  int master = -1;
  int slave = -1;        // held open by the harness, so the settings outlive the program
  int stderr_read = -1;  // -1 unless standard error goes to a pipe
  termios settings{};    // as they stood on the terminal just before the start
  std::string error;     // why nothing was started
};

Launched launch(const LaunchRequest& request);

// The harness's own environment with `unset` and LINES and COLUMNS taken out
// (a size the parent shell exported must not override the terminal's), then
// TERM as given (none when empty) and the `set` items put in.
std::vector<std::string> child_environment(const std::string& term,
                                           const std::map<std::string, std::string>& set,
                                           const std::vector<std::string>& unset);

}  // namespace e2e
