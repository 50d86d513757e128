// Program file names; the checks of a program file before it is started (a
// script, a program cut short) from its ELF header and program headers; and
// the words for an exec's refusal, with the loader's name when it is missing.
#include "kit/program/program_file.h"

#include <fcntl.h>
#include <link.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstring>
#include <vector>

// The linker's name for the program's ELF header.
extern "C" const ElfW(Ehdr) __ehdr_start;  // NOLINT(bugprone-reserved-identifier)

namespace kit {

namespace {
constexpr std::size_t kLongestPath = PATH_MAX - 1;
constexpr std::size_t kIdentification = 7;  // ELF magic, class, byte order, version
constexpr std::size_t kMachineOffset = 18;

using ElfHeader = ElfW(Ehdr);
using ProgramHeader = ElfW(Phdr);

// Up to `length` bytes at `offset`; fewer where the file ends or cannot be read.
std::string read_at(int fd, std::uint64_t offset, std::size_t length) {
  std::string bytes(length, '\0');
  std::size_t got = 0;
  while (got < length) {
    const ssize_t n = pread(fd, bytes.data() + got, length - got, static_cast<off_t>(offset + got));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    got += static_cast<std::size_t>(n);
  }
  bytes.resize(got);
  return bytes;
}

template <typename Record>
Record record_at(std::string_view bytes, std::size_t offset) {
  Record record;
  std::memcpy(&record, bytes.data() + offset, sizeof record);
  return record;
}

// The program headers of a file that starts with a whole ELF header of this
// machine's kind; none when the file is cut short before their end.
std::optional<std::vector<ProgramHeader>> program_headers(int fd, std::string_view header) {
  const auto elf = record_at<ElfHeader>(header, 0);
  if (elf.e_phentsize != sizeof(ProgramHeader)) return std::nullopt;
  const std::size_t table_size = std::size_t{elf.e_phnum} * sizeof(ProgramHeader);
  const std::string table = read_at(fd, elf.e_phoff, table_size);
  if (table.size() != table_size) return std::nullopt;
  std::vector<ProgramHeader> headers;
  for (std::size_t i = 0; i < elf.e_phnum; ++i) {
    headers.push_back(record_at<ProgramHeader>(table, i * sizeof(ProgramHeader)));
  }
  return headers;
}

bool lies_within(std::uint64_t offset, std::uint64_t length, std::uint64_t file_size) {
  return offset <= file_size && length <= file_size - offset;
}

// The name of the loader the program file names, or none.
std::optional<std::string> loader_name(int fd) {
  const std::string header = read_at(fd, 0, sizeof(ElfHeader));
  if (header.size() != sizeof(ElfHeader)) return std::nullopt;
  const auto headers = program_headers(fd, header);
  if (!headers) return std::nullopt;
  for (const ProgramHeader& segment : *headers) {
    if (segment.p_type != PT_INTERP || segment.p_filesz > PATH_MAX) continue;
    const std::string name = read_at(fd, segment.p_offset, segment.p_filesz);
    if (name.size() < 2 || name.back() != '\0') return std::nullopt;
    // The exec reads the name up to its first byte 0: a shorter name written
    // over a longer one ends there.
    const std::string loader = name.substr(0, name.find('\0'));
    if (loader.empty()) return std::nullopt;
    return loader;
  }
  return std::nullopt;
}
}  // namespace

std::variant<ProgramPath, BadProgramName> complete_program_path(
    std::string_view name, std::string_view current_directory) {
  std::string file;
  for (char c : name) {
    if (c == '*' || c == '?') return BadProgramName{"Bad file name"};
    file += (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
  }
  const auto last_slash = file.find_last_of("/\\");
  const std::string_view base = last_slash == std::string::npos
                                    ? std::string_view(file)
                                    : std::string_view(file).substr(last_slash + 1);
  if (file.empty() || base.empty()) return BadProgramName{"Bad file name"};
  if (base.find('.') == std::string_view::npos) file += ".EXE";
  for (char& c : file) {
    if (c == '\\') c = '/';
  }
  while (!file.empty() && file.front() == '/') file.erase(0, 1);  // the current directory only
  std::string path(current_directory);
  if (path.empty() || path.back() != '/') path += '/';
  path += file;
  if (path.size() > kLongestPath) return BadProgramName{"Bad file name"};
  return ProgramPath{path};
}

std::string_view open_failure_message(int error_number) {
  switch (error_number) {
    case EACCES:
    case EPERM:
      return "Path/File access error";
    case EMFILE:
    case ENFILE:
      return "Too many files";
    default:
      return "File not found";
  }
}

bool same_kind_of_program(std::string_view header, std::string_view own_header) {
  if (header.size() < kMachineOffset + 2 || own_header.size() < kMachineOffset + 2) return false;
  return header.substr(0, kIdentification) == own_header.substr(0, kIdentification) &&
         header.substr(kMachineOffset, 2) == own_header.substr(kMachineOffset, 2);
}

std::optional<std::string> program_file_fault(int fd, std::string_view own_header) {
  const std::string header = read_at(fd, 0, sizeof(ElfHeader));
  if (header.starts_with("#!")) return "is not a program for this machine";
  // Anything else that is no program of this machine's kind, the exec refuses.
  if (!same_kind_of_program(header, own_header)) return std::nullopt;
  struct stat file {};
  if (fstat(fd, &file) != 0 || !S_ISREG(file.st_mode)) return std::nullopt;
  constexpr auto kCutShort = "is damaged: it is shorter than the program it holds";
  if (header.size() < sizeof(ElfHeader)) return kCutShort;
  const auto headers = program_headers(fd, header);
  if (!headers) return kCutShort;
  const auto file_size = static_cast<std::uint64_t>(file.st_size);
  for (const ProgramHeader& segment : *headers) {
    if (!lies_within(segment.p_offset, segment.p_filesz, file_size)) return kCutShort;
  }
  return std::nullopt;
}

std::string exec_failure(int error_number, int fd) {
  struct stat file {};
  switch (error_number) {
    case EACCES:
      if (fstat(fd, &file) == 0 && !S_ISREG(file.st_mode)) return "is not a regular file";
      break;
    case ENOEXEC:
      return "is not a program for this machine";
    case ENOENT:
      if (const auto loader = loader_name(fd)) {
        return "cannot start: the loader it needs, " + *loader + ", is missing";
      }
      break;
    default:
      break;
  }
  return std::string("could not be started: ") + std::strerror(error_number);
}

std::string_view running_program_header() {
  return std::string_view(reinterpret_cast<const char*>(&__ehdr_start), sizeof __ehdr_start);
}

}  // namespace kit
