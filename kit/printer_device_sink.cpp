// The path sink. The path is opened non-blocking, so that a printer that does
// not take a character is waited for with poll up to the timeout instead of
// blocking forever; a printer device's status is asked when a write fails or
// times out, so that paper out, off line and a fault are told apart. Nothing is
// buffered here: each send is written before it returns.
#include "kit/printer_device_sink.h"

#include <fcntl.h>
#include <linux/lp.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <thread>
#include <utility>

namespace kit {

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// How long one wait lasts before the timeout is looked at again, and the pause
// before asking again a device that says it is ready but refuses, or a named
// pipe that has no reader yet.
constexpr milliseconds poll_step{50};
constexpr milliseconds retry_pause{10};

bool is_named_pipe(const std::string& path) {
  struct stat status = {};
  return ::stat(path.c_str(), &status) == 0 && S_ISFIFO(status.st_mode);
}

PrinterFault fault_from_open_error(int error) {
  switch (error) {
    case ENOENT:
    case ENOTDIR:
    case ENXIO:
    case ENODEV:
      return PrinterFault::device_unavailable;
    case ENOSPC:
      return PrinterFault::out_of_paper;
    case EBUSY:
      return PrinterFault::device_timeout;
    default:
      return PrinterFault::io_error;
  }
}

milliseconds time_left(Clock::time_point deadline) {
  return std::max(milliseconds{0}, std::chrono::ceil<milliseconds>(deadline - Clock::now()));
}

class DeviceSink final : public PrinterSink {
 public:
  DeviceSink(int fd, milliseconds timeout) : fd_(fd), timeout_(timeout) {}
  ~DeviceSink() override {
    if (fd_ >= 0) ::close(fd_);
  }
  DeviceSink(const DeviceSink&) = delete;
  DeviceSink& operator=(const DeviceSink&) = delete;

  std::optional<PrinterFault> send(std::string_view bytes) override;
  std::optional<PrinterFault> finish() override;

 private:
  // Waits until the device may take more; false when the deadline has passed.
  bool wait_until_writable(Clock::time_point deadline);
  std::optional<PrinterFault> status_fault() const;
  PrinterFault fault_from_write_error(int error) const;

  int fd_;
  milliseconds timeout_;
};

std::optional<PrinterFault> DeviceSink::send(std::string_view bytes) {
  auto deadline = Clock::now() + timeout_;
  bool refused_while_ready = false;
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd_, bytes.data(), bytes.size());
    if (written > 0) {
      bytes.remove_prefix(static_cast<std::size_t>(written));
      deadline = Clock::now() + timeout_;
      refused_while_ready = false;
      continue;
    }
    const int error = written < 0 ? errno : EAGAIN;
    if (error == EINTR) continue;
    if (error != EAGAIN) return fault_from_write_error(error);
    // A printer device may say it is ready and still refuse; pause so that
    // asking again does not spin.
    if (refused_while_ready) {
      std::this_thread::sleep_for(std::min(retry_pause, time_left(deadline)));
    }
    if (!wait_until_writable(deadline)) {
      return status_fault().value_or(PrinterFault::device_timeout);
    }
    refused_while_ready = true;
  }
  return std::nullopt;
}

bool DeviceSink::wait_until_writable(Clock::time_point deadline) {
  while (true) {
    const milliseconds left = time_left(deadline);
    if (left <= milliseconds{0}) return false;
    pollfd device = {fd_, POLLOUT, 0};
    const int ready = ::poll(&device, 1, static_cast<int>(std::min(left, poll_step).count()));
    if (ready > 0) return true;
    if (ready < 0 && errno != EINTR) return true;  // the next write tells what is wrong
  }
}

std::optional<PrinterFault> DeviceSink::status_fault() const {
  int status = 0;
  if (::ioctl(fd_, LPGETSTATUS, &status) != 0) return std::nullopt;
  return fault_from_printer_status(status);
}

PrinterFault DeviceSink::fault_from_write_error(int error) const {
  switch (error) {
    case ENOSPC:
      return PrinterFault::out_of_paper;
    case ENODEV:
    case ENXIO:
    case ETIMEDOUT:
      return PrinterFault::device_timeout;
    case EIO:
      return status_fault().value_or(PrinterFault::io_error);
    default:
      return PrinterFault::io_error;
  }
}

std::optional<PrinterFault> DeviceSink::finish() {
  const int fd = std::exchange(fd_, -1);
  if (::close(fd) != 0 && errno != EINTR) return fault_from_write_error(errno);
  return std::nullopt;
}

}  // namespace

std::optional<PrinterFault> fault_from_printer_status(int status) {
  if (status & LP_PERRORP) return std::nullopt;  // the error line is active low
  if (status & LP_POUTPA) return PrinterFault::out_of_paper;
  if (!(status & LP_PSELECD)) return PrinterFault::device_timeout;
  return PrinterFault::device_fault;
}

PrinterSinkOpening open_device_sink(const std::string& path, milliseconds timeout) {
  const int flags = O_WRONLY | O_APPEND | O_CREAT | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
  const auto deadline = Clock::now() + timeout;
  while (true) {
    const int fd = ::open(path.c_str(), flags, 0644);
    if (fd >= 0) return std::make_unique<DeviceSink>(fd, timeout);
    const int error = errno;
    if (error == EINTR) continue;
    // A named pipe without a reader is a printer not yet switched on.
    if (error != ENXIO || !is_named_pipe(path)) return fault_from_open_error(error);
    if (time_left(deadline) <= milliseconds{0}) return PrinterFault::device_timeout;
    std::this_thread::sleep_for(std::min(retry_pause, time_left(deadline)));
  }
}

}  // namespace kit
