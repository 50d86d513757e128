// What the commands write: their output on standard output, and their
// refusals as one line on standard error beginning "ovencraftworks:". Both
// are text for the terminal: every control character in them is shown
// (shelf/formats/shown_text.h), the output's own line feeds aside, and they
// are written in the locale's character set (shelf/formats/output_charset.h);
// data (JSON) is written as it is. A reader that goes
// away early (`| head`) ends the program at once and quietly, as SIGPIPE does
// for any filter; an output left non-blocking is waited on; any other failure
// to write (a full disk, the file size limit) is one line on standard error
// and exit status 1.
#pragma once

#include <string>
#include <string_view>

namespace shelf {

enum ExitStatus { kDone = 0, kNotFound = 1, kPrinterFailed = 1, kAmbiguous = 2, kUsage = 2 };

// Lets a closed pipe end the program, whatever the program was started with.
void end_quietly_on_broken_pipe();

// Ends the program quietly, as a closed pipe does: for an output whose reader went away.
[[noreturn]] void end_as_the_reader_went();

// At the start: a closed pipe ends the program (above), and a file that
// reaches the size limit (`ulimit -f`) is a failed write, told in one line.
void take_output_signals();

// Text for the terminal, on standard output.
void write_out(std::string_view text);

// What a command did, one line on standard error ("wrote 19 files into
// cookies/"), so that standard output keeps only the output.
void tell(std::string_view line);

// Data, written byte for byte (JSON, which escapes its control characters).
void write_data(std::string_view data);

// The refusal, one line on standard error; returns `status`.
int refuse(int status, std::string_view message);

// A usage error, with the pointer to --help; returns kUsage.
int refuse_usage(std::string_view message);

// What the user typed, or a file or the database says, between quotes, every
// control character in it shown.
std::string shown(std::string_view typed);

}  // namespace shelf
