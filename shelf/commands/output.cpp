// Writing with write(2), so that every failure is seen where it happens.
#include "shelf/commands/output.h"

#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>

#include "kit/terminal/write_all.h"
#include "shelf/formats/output_charset.h"
#include "shelf/formats/shown_text.h"

namespace shelf {

// Turns text into the terminal's character set and passes it to write_data, which returns only
// when everything was written and otherwise ends the program, so its callers check nothing. Lines
// for standard error are written with the result dropped. take_output_signals has to run before
// the first write for its signal settings to hold there.
void end_quietly_on_broken_pipe() {
  std::signal(SIGPIPE, SIG_DFL);
}

void end_as_the_reader_went() {
  end_quietly_on_broken_pipe();
  std::raise(SIGPIPE);
  // Reached only if raise returns, as it does while SIGPIPE is blocked; the program must end here
  // all the same.
  std::_Exit(kNotFound);
}

void take_output_signals() {
  end_quietly_on_broken_pipe();
  // With the signal ignored, a write past the limit fails with EFBIG and write_data can report it,
  // instead of the program being killed.
  std::signal(SIGXFSZ, SIG_IGN);
}

void write_out(std::string_view text) {
  write_data(written_lines(text, terminal_charset()));
}

void write_data(std::string_view data) {
  const int error = kit::write_all_to(STDOUT_FILENO, data);
  if (error == 0) return;
  if (error == EPIPE) end_as_the_reader_went();
  const std::string line =
      "ovencraftworks: cannot write the output: " + std::string(std::strerror(error)) + "\n";
  kit::write_all_to(STDERR_FILENO, line);
  std::exit(1);
}

void tell(std::string_view line) {
  kit::write_all_to(STDERR_FILENO, written_line(line, terminal_charset()) + "\n");
}

int refuse(int status, std::string_view message) {
  kit::write_all_to(STDERR_FILENO,
                    "ovencraftworks: " + written_line(message, terminal_charset()) + "\n");
  return status;
}

int refuse_usage(std::string_view message) {
  return refuse(kUsage, std::string(message) + " (see ovencraftworks --help)");
}

std::string shown(std::string_view typed) {
  return "'" + shown_line(typed) + "'";
}

}  // namespace shelf
