// Program file names and headers.
#include "kit/program_file.h"

#include <cerrno>
#include <climits>

namespace kit {

namespace {
// PATH_MAX counts the terminating null, so a path may hold one character fewer.
constexpr std::size_t kLongestPath = PATH_MAX - 1;
constexpr std::size_t kIdentification = 7;  // ELF magic, class, byte order, version
constexpr std::size_t kMachineOffset = 18;
}  // namespace

// The name is put in capitals first, then its last part is checked and given its extension, and
// only then are backslashes turned round and the directory put in front. "\TORVEN" thus becomes
// "\TORVEN.EXE", then "TORVEN.EXE".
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
  // A name that ends in a slash or backslash has no last part and is refused.
  if (file.empty() || base.empty()) return BadProgramName{"Bad file name"};
  // Only the last part counts: a dot in a folder name does not stop ".EXE" from being added.
  if (base.find('.') == std::string_view::npos) file += ".EXE";
  for (char& c : file) {
    if (c == '\\') c = '/';
  }
  while (!file.empty() && file.front() == '/') file.erase(0, 1);  // the current directory only
  std::string path(current_directory);
  // The root directory already ends in a slash and gets no second one.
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
  // Both views must reach byte 19. This also keeps substr from throwing on a short header, and two
  // short headers never match.
  if (header.size() < kMachineOffset + 2 || own_header.size() < kMachineOffset + 2) return false;
  return header.substr(0, kIdentification) == own_header.substr(0, kIdentification) &&
         header.substr(kMachineOffset, 2) == own_header.substr(kMachineOffset, 2);
}

}  // namespace kit
