// One program of the suite running on an emulated 80x25 terminal, for the
// end-to-end tests: the session makes a fresh run folder with the programs
// the test wants, starts one of them on a pseudo-terminal, lets the test type
// keys, keeps an emulated screen up to date from what the program writes, and
// waits (always with a time limit) for the screen or the program's end. A wait
// that fails says why and shows the whole screen. The program and its process
// group are killed, and the run folder removed, when the session goes.
//
// The screen is brought up to date by the waits (and by drain()); the readers
// (row, cell, cursor, ...) show it as it stood at the last of these.
#pragma once

#include <gtest/gtest.h>
#include <sys/types.h>
#include <termios.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "testing/emulated_screen.h"
#include "testing/keys.h"
#include "testing/launch.h"
#include "testing/run_folder.h"
#include "testing/terminal_settings.h"

namespace e2e {

using namespace std::chrono_literals;
using Millis = std::chrono::milliseconds;

inline constexpr Millis kDefaultWait = 5000ms;

// The folder the suite's programs are built into.
inline std::filesystem::path built_programs_dir() {
#ifdef OVENCRAFT_RUN_DIR
  return OVENCRAFT_RUN_DIR;
#else
  return {};
#endif
}

// Off: what the program writes is only collected, not put on the emulated
// screen, so timing it does not take in the emulator's own work.
enum class Emulation { On, Off };

struct SessionOptions {
  std::string program = "TORVEN.EXE";  // the file in the run folder to start
  std::vector<std::string> args;       // after the program's own name

  std::filesystem::path source_dir = built_programs_dir();
  std::optional<std::vector<std::string>> programs;  // none: every *.EXE of source_dir
  std::vector<std::string> leave_out;                // names taken out of that list
  Placement placement = Placement::Link;
  // Called with the filled run folder just before the start.
  std::function<void(const std::filesystem::path&)> prepare;
  // Empty: the run folder; relative: a folder inside it (made if missing).
  std::filesystem::path working_dir;

  int rows = 25;
  int cols = 80;
  std::optional<std::string> term = "xterm-256color";  // none: no TERM at all
  std::map<std::string, std::string> env;              // set for the program
  std::vector<std::string> unset_env;                  // taken out of its environment

  // Fed to the emulated screen before the start, e.g. "\x1b[25;1Hshell-line\x1b[1;1H".
  std::string preload;
  StderrTo stderr_to = StderrTo::Terminal;
  std::optional<rlim_t> file_size_limit;  // none: the harness's own
  Echo echo = Echo::On;
  Emulation emulation = Emulation::On;
};

enum class EndKind { NotStarted, Running, Exited, Signalled };

struct Ending {
  EndKind kind = EndKind::NotStarted;
  int exit_code = -1;  // for Exited
  int signal = 0;      // for Signalled
};
std::string describe(const Ending& ending);

class PtySession {
 public:
  explicit PtySession(SessionOptions options);
  ~PtySession();
  PtySession(const PtySession&) = delete;
  PtySession& operator=(const PtySession&) = delete;

  // Writes bytes as the terminal sends them for typed keys (see keys.h).
  void type(std::string_view bytes);
  // Writes bytes to the terminal as another program on it would (a shell).
  void write_as_shell(std::string_view bytes);

  // The emulated screen; rows and columns count from 1.
  const EmulatedScreen& screen() const { return screen_; }
  std::string row(int r) const { return screen_.row(r); }
  std::string row_untrimmed(int r) const { return screen_.row_untrimmed(r); }
  Cell cell(int r, int c) const { return screen_.cell(r, c); }
  CursorPos cursor() const { return screen_.cursor(); }
  bool screen_contains(std::string_view text) const { return screen_.contains(text); }
  int bell_count() const { return screen_.bell_count(); }
  bool alt_screen_seen() const { return screen_.alt_screen_seen(); }
  std::string screen_dump() const { return screen_.dump(); }

  // Every byte the program wrote to the terminal, and to a piped stderr.
  const std::string& output() const { return output_; }
  const std::string& stderr_text() const { return stderr_text_; }

  // Bounded waits; on failure the message holds the reason and the screen.
  testing::AssertionResult wait_for(const std::function<bool()>& done,
                                    Millis timeout = kDefaultWait,
                                    std::string_view what = "the condition");
  testing::AssertionResult wait_for_text(int row, std::string_view text,
                                         Millis timeout = kDefaultWait);
  testing::AssertionResult wait_for_screen_contains(std::string_view text,
                                                    Millis timeout = kDefaultWait);
  // Until nothing has arrived for `quiet`, counted from the call at the earliest.
  testing::AssertionResult wait_quiet(Millis quiet, Millis timeout = kDefaultWait);
  // Until the program has ended; past the timeout it and its group are killed.
  testing::AssertionResult wait_exit(Millis timeout = kDefaultWait);
  // wait_exit, and the program exited (not by a signal) with `code`.
  testing::AssertionResult exited_with(int code, Millis timeout = kDefaultWait);
  // Takes in whatever has arrived, without waiting.
  void drain();

  // The terminal's settings as they were set before the start, and now.
  const termios& termios_at_start() const { return settings_at_start_; }
  termios termios_now() const;
  // New terminal size; the program's group gets SIGWINCH.
  void resize(int rows, int cols);
  // Puts the terminal's open file, which the program shares, in non-blocking
  // mode, as another program on the terminal may leave it.
  void make_terminal_nonblocking();

  pid_t pid() const { return pid_; }
  const Ending& ending() const { return ending_; }
  bool running() const { return ending_.kind == EndKind::Running; }
  const std::filesystem::path& run_dir() const { return folder_.path(); }

 private:
  std::string start();
  bool pump(Millis wait);
  void reap();
  void kill_group();
  bool settled() const;
  void reply_to_program(std::string_view bytes);
  testing::AssertionResult failure(std::string_view what, std::string_view why) const;

  using Clock = std::chrono::steady_clock;

  SessionOptions options_;
  RunFolder folder_;
  EmulatedScreen screen_;
  pid_t pid_ = -1;
  int master_ = -1;
  int slave_ = -1;
  int stderr_read_ = -1;
  termios settings_at_start_{};
  Ending ending_;
  std::string output_;
  std::string stderr_text_;
  Clock::time_point last_output_;
  Clock::time_point ended_at_;
};

}  // namespace e2e
