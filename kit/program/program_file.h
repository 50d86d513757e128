// Finding the program file a hand-over names: the name in capitals, ".EXE" when
// it has no extension, in the current directory only; and telling, before the
// running program gives itself up, whether the file found can start at all.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace kit {

struct ProgramPath {
  std::string path;
};
struct BadProgramName {
  std::string message;  // the fatal error screen's message
};

// The program file for a name, looked for in `current_directory`.
std::variant<ProgramPath, BadProgramName> complete_program_path(std::string_view name,
                                                                std::string_view current_directory);

// The fatal error message for a failed open of the program file (errno value).
std::string_view open_failure_message(int error_number);

// Whether an executable header is one this machine runs, by comparing its
// identification and machine type with those of the running program's header.
bool same_kind_of_program(std::string_view header, std::string_view own_header);

// Why the program file open at `fd` cannot start, in words that follow its name
// ("is not a regular file"), or none. What can be told without running it: a
// regular file, a program for this machine, its program headers and their
// segments all within the file, and the loader it names present. A loader of
// the name `own_loader` (the running program's own) is present without looking.
std::optional<std::string> program_file_fault(int fd, std::string_view own_header,
                                              std::string_view own_loader = {});

// The running program's own ELF header, where the loader mapped it.
std::string_view running_program_header();

// The name of the loader the running program was started with, from its own
// program headers where the loader mapped them; empty for a program without one.
std::string_view running_program_loader();

}  // namespace kit
