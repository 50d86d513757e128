// POSIX calls, each failure returned as a line that names the file and the
// system's reason. The file is read by mapping it, as a large collection is
// read whole by most commands.
#include "shelf/library/own_store.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "kit/terminal/write_all.h"

namespace shelf {

namespace {

constexpr const char* kFileName = "my-recipes.txt";
constexpr const char* kLockName = "my-recipes.lock";

std::string failure(const std::string& path, std::string_view what) {
  return path + ": " + std::string(what) + ": " + std::strerror(errno);
}

// A file descriptor closed when it goes.
class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int get() const { return fd_; }
  // Closes it, with the error of the close.
  int close() {
    const int result = ::close(fd_);
    fd_ = -1;
    return result;
  }

 private:
  int fd_;
};

// The folder and those above it that are missing, each made for the user alone.
std::string make_folders(const std::string& folder) {
  for (std::size_t at = folder.find('/', 1);; at = folder.find('/', at + 1)) {
    const std::string part = folder.substr(0, at);
    if (::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) {
      return failure(part, "cannot make the folder");
    }
    if (at == std::string::npos) return {};
  }
}

std::string write_all(int fd, std::string_view text) {
  const int error = kit::write_all_to(fd, text);
  return error == 0 ? std::string() : std::strerror(error);
}

// The new file in place of the old: written beside it, synced, renamed over it.
std::string replace_file(const std::string& folder, const std::string& path,
                         const std::string& contents) {
  std::string temporary = folder + "/.my-recipes.txt.XXXXXX";
  Descriptor file(::mkstemp(temporary.data()));
  if (file.get() < 0) return failure(temporary, "cannot make a new file");
  std::string fault = write_all(file.get(), contents);
  if (fault.empty() && ::fsync(file.get()) != 0) fault = std::strerror(errno);
  if (fault.empty() && file.close() != 0) fault = std::strerror(errno);
  if (fault.empty() && ::rename(temporary.c_str(), path.c_str()) != 0) fault = std::strerror(errno);
  if (!fault.empty()) {
    ::unlink(temporary.c_str());
    return path + ": cannot be written: " + fault;
  }
  const Descriptor directory(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (directory.get() < 0 || ::fsync(directory.get()) != 0) {
    return failure(folder, "the folder cannot be synced");
  }
  return {};
}

std::string no_home() {
  return "there is no place for your own recipes: neither XDG_DATA_HOME nor HOME is an "
         "absolute path";
}

}  // namespace

std::optional<std::string> own_folder(const char* xdg_data_home, const char* home) {
  if (xdg_data_home && xdg_data_home[0] == '/')
    return std::string(xdg_data_home) + "/ovencraftworks";
  if (home && home[0] == '/') return std::string(home) + "/.local/share/ovencraftworks";
  return {};
}

std::optional<std::string> own_file_path() {
  const auto folder = own_folder(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
  if (!folder) return {};
  return *folder + "/" + kFileName;
}

OwnFileRead read_own_file(const std::string& path, bool parse) {
  OwnFileRead read;
  const Descriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  if (file.get() < 0) {
    if (errno != ENOENT) read.fault = failure(path, "cannot be read");
    return read;
  }
  read.exists = true;
  struct stat status = {};
  if (::fstat(file.get(), &status) != 0) {
    read.fault = failure(path, "cannot be read");
    return read;
  }
  const auto size = static_cast<std::size_t>(status.st_size);
  if (size > 0) {
    void* bytes = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE, file.get(), 0);
    if (bytes == MAP_FAILED) {
      read.fault = failure(path, "cannot be read");
      return read;
    }
    read.mapping = std::shared_ptr<void>(bytes, [size](void* at) { ::munmap(at, size); });
    read.contents = std::string_view(static_cast<const char*>(bytes), size);
  }
  if (!parse) return read;
  read.parsed = parse_own_file(path, read.contents);
  if (!read.parsed.faults.empty()) read.fault = read.parsed.faults.front();
  return read;
}

std::string change_own_file(const std::function<std::string(OwnFileText&)>& change) {
  const auto path = own_file_path();
  if (!path) return no_home();
  const std::string folder = path->substr(0, path->rfind('/'));
  if (std::string fault = make_folders(folder); !fault.empty()) return fault;
  const std::string lock_path = folder + "/" + kLockName;
  const Descriptor lock(::open(lock_path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600));
  if (lock.get() < 0) return failure(lock_path, "cannot be opened");
  while (::flock(lock.get(), LOCK_EX) != 0) {
    if (errno != EINTR) return failure(lock_path, "cannot be locked");
  }
  const OwnFileRead read = read_own_file(*path);
  if (!read.fault.empty()) return read.fault;
  OwnFileText text =
      read.exists ? split_own_file(read.contents, read.parsed.category) : empty_own_file();
  if (std::string refused = change(text); !refused.empty()) return refused;
  const std::string contents = own_file_contents(text);
  const catalogue::ParsedFile check = parse_own_file(*path, contents);
  if (!check.faults.empty()) {
    std::fprintf(stderr, "shelf: the new own file breaks a rule: %s\n", check.faults[0].c_str());
    std::abort();
  }
  return replace_file(folder, *path, contents);
}

}  // namespace shelf
