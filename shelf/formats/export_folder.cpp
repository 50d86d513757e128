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

// The folder, made when it is missing; the refusal when it cannot take
// files. `made` is set when this export made it.
std::string ready_folder(const std::string& folder, bool& made) {
  struct stat st {};
  if (::stat(folder.c_str(), &st) != 0 && errno == ENOENT) {
    if (::mkdir(folder.c_str(), 0777) != 0) {
      return "cannot make the folder " + shown(folder) + ": " +
             (errno == ENOENT ? "the folder above it does not exist" : reason(errno));
    }
    made = true;
  }
  if (::stat(folder.c_str(), &st) != 0)
    return "cannot write into " + shown(folder) + ": " + reason(errno);
  if (!S_ISDIR(st.st_mode)) return "cannot write into " + shown(folder) + ": not a folder";
  if (::access(folder.c_str(), W_OK | X_OK) != 0) {
    return "cannot write into " + shown(folder) + ": " + reason(errno);
  }
  return {};
}

// Why a file of the export cannot take its name, or the empty text.
std::string refused_name(const std::string& path, ExistingFiles existing) {
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0) return {};
  if (existing == ExistingFiles::refused) {
    return shown(path) + " is there already (--force replaces the export's files)";
  }
  if (!S_ISREG(st.st_mode)) return shown(path) + " is there already, and is not a plain file";
  return {};
}

}  // namespace

std::string write_export_files(const std::string& folder, const std::vector<ExportFile>& files,
                               ExistingFiles existing) {
  bool made = false;
  if (std::string refused = ready_folder(folder, made); !refused.empty()) return refused;
  std::vector<std::string> temporaries, written;
  std::size_t replaced = 0;  // files put in place with --force, which cannot be taken back
  const auto undo = [&](const std::string& why) {
    for (const std::string& path : temporaries) ::unlink(path.c_str());
    for (const std::string& path : written) ::unlink(path.c_str());
    if (made) ::rmdir(folder.c_str());
    if (replaced > 0) return why + "; the " + std::to_string(replaced) + " before it were written";
    return why + "; nothing was written";
  };
  for (const ExportFile& file : files) {
    if (std::string refused = refused_name(folder + "/" + file.name, existing); !refused.empty()) {
      return undo(refused);
    }
  }
  for (const ExportFile& file : files) {
    int error = 0;
    temporaries.push_back(write_temporary(folder, file.text, error));
    if (temporaries.back().empty()) {
      return undo("cannot write " + shown(folder + "/" + file.name) + ": " + reason(error));
    }
  }
  // A file that came meanwhile under one of the names is never written over
  // unless replacing was asked for.
  for (std::size_t i = 0; i < files.size(); ++i) {
    const std::string path = folder + "/" + files[i].name;
    const int put = existing == ExistingFiles::replaced
                        ? ::rename(temporaries[i].c_str(), path.c_str())
                        : ::link(temporaries[i].c_str(), path.c_str());
    const int error = errno;
    if (put != 0) return undo("cannot write " + shown(path) + ": " + reason(error));
    if (existing == ExistingFiles::refused) {
      ::unlink(temporaries[i].c_str());
      written.push_back(path);
    } else {
      ++replaced;
    }
    temporaries[i].clear();
  }
  return {};
}

}  // namespace shelf
