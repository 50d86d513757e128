// A file is opened without waiting (a FIFO would otherwise hold the import
// until something writes to it) and read only after fstat says it is a
// regular file; its size is checked before and kept to while it is read.
#include "shelf/formats/import_source.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "shelf/formats/web_fetch.h"

namespace shelf {

namespace {

const std::string kTooLarge = "is larger than " + std::to_string(kLargestPage >> 20) + " MB";

// Reads the descriptor to its end, up to the largest size; closes it.
ImportSource read_all(int fd, ImportSource source) {
  char buffer[65536];
  for (;;) {
    const ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) source.fault = std::string("cannot be read: ") + std::strerror(errno);
    if (got <= 0) break;
    if (source.contents.size() + static_cast<std::size_t>(got) > kLargestPage) {
      source.fault = kTooLarge;
      break;
    }
    source.contents.append(buffer, static_cast<std::size_t>(got));
  }
  ::close(fd);
  if (!source.fault.empty()) source.contents.clear();
  return source;
}

ImportSource read_file(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return {{}, {}, path, std::string("cannot be read: ") + std::strerror(errno)};
  struct stat status {};
  std::string fault;
  if (::fstat(fd, &status) != 0) {
    fault = std::string("cannot be read: ") + std::strerror(errno);
  } else if (!S_ISREG(status.st_mode)) {
    fault = S_ISDIR(status.st_mode) ? "is a folder, not a file" : "is not a regular file";
  } else if (static_cast<std::size_t>(status.st_size) > kLargestPage) {
    fault = kTooLarge;
  }
  if (!fault.empty()) {
    ::close(fd);
    return {{}, {}, path, fault};
  }
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  return read_all(fd, {{}, {}, path, {}});
}

// Whether the word is an address of some scheme ("ftp://host/page").
bool is_address(std::string_view word) {
  const auto colon = word.find("://");
  if (colon == std::string_view::npos || colon == 0) return false;
  return word.substr(0, colon).find_first_not_of(
             "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789+.-") ==
         std::string_view::npos;
}

}  // namespace

ImportSource read_import_source(std::string_view argument) {
  if (argument == "-") return read_all(::dup(STDIN_FILENO), {});
  const std::string word(argument);
  struct stat status {};
  if (is_fetched_address(argument) ||
      (is_address(argument) && ::stat(word.c_str(), &status) != 0)) {
    FetchedPage page = fetch_page(argument);
    if (!page.fault.empty()) return {{}, {}, word, "cannot be fetched: " + page.fault};
    return {std::move(page.body), std::move(page.content_type), word, {}};
  }
  return read_file(word);
}

}  // namespace shelf
