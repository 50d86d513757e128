// Starting, handing over, ending, and the fatal error screen.
#include "kit/program/program.h"

#include <fcntl.h>
#include <linux/close_range.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include "kit/console/refusal_name.h"
#include "kit/program/program_file.h"
#include "kit/terminal/tty.h"
#include "kit/terminal/tty_signals.h"
#include "kit/terminal/tty_terminal.h"

extern char** environ;

namespace kit {

namespace {

constexpr auto kPauseBeforeTheKey = std::chrono::milliseconds(300);

struct RunningProgram {
  std::string name;
  TtyDisplay display;
  TtyKeyboard keyboard;
  Console console;

  explicit RunningProgram(std::string_view program_name)
      : name(program_name),
        keyboard([this] { display.redraw(console.screen()); }),
        console(keyboard, display, [this] { end_after_break(); }) {}

  [[noreturn]] void end_after_break();
};

// Never destroyed: every way out ends the process.
RunningProgram* g_program = nullptr;

RunningProgram& running() {
  if (!g_program) {
    std::fprintf(stderr, "kit: the program was not started with start_program\n");
    std::abort();
  }
  return *g_program;
}

// Ends the program with one line on standard error, after the terminal is the user's again.
[[noreturn]] void fail_to_start(const std::string& line) {
  tty::restore();
  std::fprintf(stderr, "%s: %s\n", refusal_name(running().name).c_str(), line.c_str());
  std::exit(1);
}

// Steps three to five of the fatal error screen, from the terminal's own cursor.
[[noreturn]] void hit_any_key() {
  RunningProgram& program = running();
  tty::write_all("\r\nHit any key to return to system");
  std::this_thread::sleep_for(kPauseBeforeTheKey);
  program.keyboard.discard_typeahead();
  program.keyboard.next_key();
  tty::write_all("\r\n");
  tty::restore();
  std::exit(0);
}

// The fatal lines go at the terminal's own cursor and may scroll the whole terminal.
void leave_the_text_window() {
  RunningProgram& program = running();
  program.display.show(program.console.screen());
  tty::leave_text_window();
}

// The next program gets this one's environment with the user's settings to
// pass on, none of this one's files, and the signal actions found at the start.
void prepare_for_exec() {
  setenv(kSavedSettingsVariable, tty::saved_settings().c_str(), 1);
  syscall(SYS_close_range, 3U, ~0U, CLOSE_RANGE_CLOEXEC);
  tty::restore_signals_found();
}

}  // namespace

void RunningProgram::end_after_break() {
  leave_the_text_window();
  hit_any_key();
}

Console& start_program(std::string_view name) {
  tty::start(name);
  g_program = new RunningProgram(name);
  return g_program->console;
}

std::string address_of(CallSite where) {
  unsigned segment = 0x1F00;
  for (const char* p = where.file; *p; ++p)
    segment = (segment * 31 + static_cast<unsigned char>(*p)) & 0xFFFF;
  char text[16];
  std::snprintf(text, sizeof text, "%04X:%04X", segment, (where.line * 16 + where.column) & 0xFFFF);
  return text;
}

void hand_over(std::string_view program_name, CallSite where) {
  RunningProgram& program = running();
  // Relative to the current directory, as DOS looked for it: no need to know its name.
  const auto completed = complete_program_path(program_name, ".");
  if (const auto* bad = std::get_if<BadProgramName>(&completed)) fatal_error(bad->message, where);
  const std::string& path = std::get<ProgramPath>(completed).path;

  // O_NONBLOCK: a named pipe in the program's place must not hold the hand-over.
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) fatal_error(open_failure_message(errno), where);
  const std::string file_name = path.substr(path.find_last_of('/') + 1);
  program.display.show(program.console.screen());
  if (const auto fault = program_file_fault(fd, running_program_header())) {
    fail_to_start(file_name + " " + *fault);
  }

  prepare_for_exec();
  char* const arguments[] = {const_cast<char*>(file_name.c_str()), nullptr};
  execve(path.c_str(), arguments, environ);
  const int error = errno;
  fail_to_start(file_name + " " + exec_failure(error, fd));  // the file is still open to tell why
}

void end_program() {
  RunningProgram& program = running();
  program.display.show(program.console.screen());
  tty::restore();
  std::exit(0);
}

void fatal_error(std::string_view message, CallSite where) {
  RunningProgram& program = running();
  leave_the_text_window();
  std::string name = program.name;
  name.resize(8, ' ');
  std::string line = "\r\n";
  line += message;
  line += " in module " + name + " at address " + address_of(where) + "\r\n";
  tty::write_all(line);
  hit_any_key();
}

}  // namespace kit
