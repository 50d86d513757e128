// A complete file is linked to its name, which fails where a file of that
// name has come meanwhile, so nothing the user had is ever written over.
#include "shelf/formats/export_folder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "shelf/commands/output.h"

namespace shelf {

namespace {

std::string reason(int error) {
  return std::strerror(error);
}

// The permissions a new file of the user's gets (mkstemp's are the owner's only).
mode_t new_file_mode() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

// Writes all of `text` to a new file under a temporary name in the folder;
// that name, or the empty text with `error` set.
std::string write_temporary(const std::string& folder, const std::string& text, int& error) {
  std::string name = folder + "/.ovencraftworks-XXXXXX";
  const int fd = ::mkstemp(name.data());
  if (fd < 0) {
    error = errno;
    return {};
  }
  ::fchmod(fd, new_file_mode());
  std::size_t written = 0;
  while (written < text.size()) {
    const ssize_t n = ::write(fd, text.data() + written, text.size() - written);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    written += static_cast<std::size_t>(n);
  }
  error = written == text.size() ? 0 : (errno != 0 ? errno : ENOSPC);
  if (::close(fd) != 0 && error == 0) error = errno;
  if (error != 0) {
    ::unlink(name.c_str());
    return {};
  }
  return name;
}

}  // namespace

std::string write_export_files(const std::string& folder, const std::vector<ExportFile>& files) {
  struct stat st {};
  if (::stat(folder.c_str(), &st) != 0)
    return "cannot write into " + shown(folder) + ": " + reason(errno);
  if (!S_ISDIR(st.st_mode)) return "cannot write into " + shown(folder) + ": not a folder";
  if (::access(folder.c_str(), W_OK | X_OK) != 0) {
    return "cannot write into " + shown(folder) + ": " + reason(errno);
  }
  for (const ExportFile& file : files) {
    const std::string path = folder + "/" + file.name;
    if (::lstat(path.c_str(), &st) == 0)
      return shown(path) + " is there already; nothing was written";
  }
  std::vector<std::string> written;
  const auto undo = [&](const std::string& why) {
    for (const std::string& path : written) ::unlink(path.c_str());
    return why + "; nothing was written";
  };
  for (const ExportFile& file : files) {
    const std::string path = folder + "/" + file.name;
    int error = 0;
    const std::string temporary = write_temporary(folder, file.text, error);
    if (temporary.empty()) return undo("cannot write " + shown(path) + ": " + reason(error));
    const int linked = ::link(temporary.c_str(), path.c_str());
    error = errno;
    ::unlink(temporary.c_str());
    if (linked != 0) return undo("cannot write " + shown(path) + ": " + reason(error));
    written.push_back(path);
  }
  return {};
}

}  // namespace shelf
