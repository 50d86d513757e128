// The write is tried again after a signal, and after poll says there is room.
#include "kit/terminal/write_all.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>

namespace kit {

int write_all_to(int fd, std::string_view text) {
  while (!text.empty()) {
    const ssize_t written = ::write(fd, text.data(), text.size());
    if (written < 0 && errno == EINTR) continue;
    if (written < 0 && errno == EAGAIN) {
      pollfd output = {fd, POLLOUT, 0};
      ::poll(&output, 1, -1);  // a reader gone or an error: the next write says which
      continue;
    }
    if (written <= 0) return written < 0 ? errno : EIO;
    text.remove_prefix(static_cast<std::size_t>(written));
  }
  return 0;
}

}  // namespace kit
