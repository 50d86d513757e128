// Program file names, and the checks of a program file before it is started:
// the file's kind, its ELF header and program headers, and its loader.
#include "kit/program/program_file.h"

#include <fcntl.h>
#include <link.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstring>

extern "C" const ElfW(Ehdr) __ehdr_start;  // the linker's name for the program's ELF header

namespace kit {

namespace {
constexpr std::size_t kLongestPath = PATH_MAX - 1;
constexpr std::size_t kIdentification = 7;  // ELF magic, class, byte order, version
constexpr std::size_t kMachineOffset = 18;
constexpr std::size_t kHeaderSize = sizeof(ElfW(Ehdr));

using ElfHeader = ElfW(Ehdr);
using ProgramHeader = ElfW(Phdr);

// Reads up to `length` bytes at `offset` into `bytes`; fewer where the file ends.
std::size_t read_into(int fd, std::uint64_t offset, char* bytes, std::size_t length) {
  std::size_t got = 0;
  while (got < length) {
    const ssize_t n = pread(fd, bytes + got, length - got, static_cast<off_t>(offset + got));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    got += static_cast<std::size_t>(n);
  }
  return got;
}

// The parts of a program file that the checks read. A program keeps its header,
// its program headers and its loader's name at the very start of the file, so
// the start is read once, with one call and without allocating; a part that
// lies beyond it is read on its own into the caller's `spill`.
class FileParts {
 public:
  explicit FileParts(int fd) : fd_(fd), start_size_(read_into(fd, 0, start_, sizeof start_)) {}

  // The file's start: all of a short file, else the first 2 KB.
  std::string_view start() const { return std::string_view(start_, start_size_); }

  // Up to `length` bytes at `offset`; fewer where the file ends.
  std::string_view at(std::uint64_t offset, std::size_t length, std::string& spill) const {
    const bool file_ends_in_start = start_size_ < sizeof start_;
    if (offset <= start_size_ && (length <= start_size_ - offset || file_ends_in_start))
      return start().substr(offset, length);
    if (file_ends_in_start) return {};
    spill.resize(length);
    spill.resize(read_into(fd_, offset, spill.data(), length));
    return spill;
  }

 private:
  int fd_;
  char start_[2048];
  std::size_t start_size_;
};

bool lies_within(std::uint64_t offset, std::uint64_t length, std::uint64_t file_size) {
  return offset <= file_size && length <= file_size - offset;
}

template <typename Record>
Record record_at(std::string_view bytes, std::size_t offset) {
  Record record;
  std::memcpy(&record, bytes.data() + offset, sizeof record);
  return record;
}

// The loader named by a program header of type PT_INTERP, checked for presence.
std::optional<std::string> loader_fault(const FileParts& file, const ProgramHeader& interpreter,
                                        std::string_view own_loader) {
  if (interpreter.p_filesz > PATH_MAX) return "is damaged: its loader's name is broken";
  std::string spill;
  const std::string_view loader = file.at(interpreter.p_offset, interpreter.p_filesz, spill);
  if (loader.size() < 2 || loader.back() != '\0') return "is damaged: its loader's name is broken";
  const char* name = loader.data();  // ends at the checked '\0'
  if (!own_loader.empty() && std::string_view(name) == own_loader) return std::nullopt;
  struct stat found {};
  if (stat(name, &found) != 0 || !S_ISREG(found.st_mode)) {
    return "cannot start: the loader it needs, " + std::string(name) + ", is missing";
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

std::optional<std::string> program_file_fault(int fd, std::string_view own_header,
                                              std::string_view own_loader) {
  struct stat file {};
  // fstat would hand the kernel the C library's own empty path, on a page the
  // start has not touched yet: one on the stack costs no page fault.
  const char empty_path[1] = {};
  if (fstatat(fd, empty_path, &file, AT_EMPTY_PATH) != 0 || !S_ISREG(file.st_mode))
    return "is not a regular file";
  const FileParts parts(fd);
  const std::string_view header = parts.start().substr(0, kHeaderSize);
  if (!same_kind_of_program(header, own_header)) return "is not a program for this machine";
  const auto file_size = static_cast<std::uint64_t>(file.st_size);
  constexpr auto kDamaged = "is damaged: it is shorter than the program it holds";
  if (header.size() < kHeaderSize) return kDamaged;
  const auto elf = record_at<ElfHeader>(header, 0);
  const std::uint64_t table_size = std::uint64_t{elf.e_phnum} * sizeof(ProgramHeader);
  if (elf.e_phentsize != sizeof(ProgramHeader) || !lies_within(elf.e_phoff, table_size, file_size))
    return kDamaged;
  std::string table_spill;
  const std::string_view table = parts.at(elf.e_phoff, table_size, table_spill);
  if (table.size() != table_size) return kDamaged;
  for (std::size_t i = 0; i < elf.e_phnum; ++i) {
    const auto segment = record_at<ProgramHeader>(table, i * sizeof(ProgramHeader));
    if (!lies_within(segment.p_offset, segment.p_filesz, file_size)) return kDamaged;
    if (segment.p_type != PT_INTERP) continue;
    if (auto fault = loader_fault(parts, segment, own_loader)) return fault;
  }
  return std::nullopt;
}

std::string_view running_program_header() {
  return std::string_view(reinterpret_cast<const char*>(&__ehdr_start), sizeof __ehdr_start);
}

std::string_view running_program_loader() {
  const char* image = reinterpret_cast<const char*>(&__ehdr_start);
  const auto* table = reinterpret_cast<const ProgramHeader*>(image + __ehdr_start.e_phoff);
  const ProgramHeader* first_segment = nullptr;  // the one the header stands at the start of
  const ProgramHeader* interpreter = nullptr;
  for (int i = 0; i < __ehdr_start.e_phnum; ++i) {
    if (table[i].p_type == PT_LOAD && table[i].p_offset == 0 && !first_segment)
      first_segment = &table[i];
    if (table[i].p_type == PT_INTERP) interpreter = &table[i];
  }
  if (!first_segment || !interpreter || interpreter->p_filesz < 2) return {};
  return std::string_view(image + (interpreter->p_vaddr - first_segment->p_vaddr),
                          interpreter->p_filesz - 1);
}

}  // namespace kit
