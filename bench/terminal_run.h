// One program started on a fresh 80x25 pseudo-terminal for the start-up
// benchmark, timed from the moment it is started until a given number of bytes
// has arrived on the terminal. The terminal is opened before the clock starts,
// so the time is the program's: exec, loading, start-up and its output. Keys
// can then be typed and timed until what they bring has arrived. The program
// is killed and reaped when the run goes, so that no run's end overlaps the
// next run.
#pragma once

#include <sys/types.h>
#include <termios.h>

#include <filesystem>
#include <string>
#include <vector>

namespace bench {

enum class DriverOutput {
  cooked,  // a line feed goes out as CR LF, as a shell leaves the terminal
  raw,     // bytes pass unchanged
};

class TerminalRun {
 public:
  TerminalRun(DriverOutput output, std::vector<std::string> environment);
  ~TerminalRun();
  TerminalRun(const TerminalRun&) = delete;
  TerminalRun& operator=(const TerminalRun&) = delete;

  // Starts the program in `folder` and starts the clock.
  void start(const std::filesystem::path& folder, const std::vector<std::string>& argv);
  // Milliseconds from the start until `size` bytes in all have arrived; exits on a time-out.
  double until_bytes(std::size_t size);
  // Types `keys` and gives the milliseconds until `size` bytes in all have arrived.
  double type_until_bytes(const std::string& keys, std::size_t size);
  // Collects what comes until nothing has come for `quiet_ms`.
  void until_quiet(int quiet_ms);

  const std::string& received() const { return received_; }
  pid_t pid() const { return pid_; }

 private:
  bool read_some(int wait_ms);
  double wait_for_bytes(std::size_t size, double since_ms);

  int master_ = -1;
  int slave_ = -1;
  pid_t pid_ = -1;
  std::vector<std::string> environment_;
  std::string received_;
  double started_ms_ = 0;
};

// Peak memory (VmHWM) of a running process in kB, or -1.
long peak_memory_kb(pid_t pid);

// Milliseconds on the steady clock.
double now_ms();

}  // namespace bench
