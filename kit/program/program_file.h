// Finding the program file a hand-over names: the name in capitals, ".EXE" when
// it has no extension, in the current directory only; what must be refused
// before the exec, which could not refuse it in time; and the words for what
// the exec refused.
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

// Why the program file open at `fd` must not be started, in words that follow
// its name, or none. The exec would run what it cannot refuse: a `#!` script,
// and a program cut short, whose segments beyond the file's end would crash
// the next program with the terminal raw. Everything else the exec refuses
// itself (see exec_failure). `own_header`: the running program's ELF header.
std::optional<std::string> program_file_fault(int fd, std::string_view own_header);

// Why the exec refused the program file open at `fd` with `error_number`, in
// words that follow its name: not a regular file (EACCES), not a program for
// this machine (ENOEXEC), the loader it names missing (ENOENT), or the
// system's own words.
std::string exec_failure(int error_number, int fd);

// The running program's own ELF header, where the loader mapped it.
std::string_view running_program_header();

}  // namespace kit
