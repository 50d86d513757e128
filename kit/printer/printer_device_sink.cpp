// The path sink. The path is opened non-blocking, so that a printer that does
// not take a character is waited for with poll up to the timeout instead of
// blocking forever; a printer device's status is asked when a write fails or
// times out, so that paper out, off line and a fault are told apart. A device
// or a named pipe gets each send before it returns. A plain file may be shared
// by several suites: it is locked for the whole run, and gets each line in one
// write at its end, so that printouts follow one another whole; a printout
// into a file that ends mid-line (one cut by a fault) begins on a new line.
// Nothing is ever created under /dev, where only devices belong.
#include "kit/printer/printer_device_sink.h"

#include <fcntl.h>
#include <linux/lp.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <thread>
#include <utility>
#include <variant>

namespace kit {

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// How long one wait lasts before the timeout is looked at again, and the pause
// before asking again a device that says it is ready but refuses, a named pipe
// that has no reader yet, or a file that another run holds.
constexpr milliseconds poll_step{50};
constexpr milliseconds retry_pause{10};
// As many symbolic links as the system follows in one path.
constexpr int most_links = 40;

enum class LineWrites { as_sent, whole_lines };

bool is_named_pipe(const std::string& path) {
  struct stat status = {};
  return ::stat(path.c_str(), &status) == 0 && S_ISFIFO(status.st_mode);
}

bool is_plain_file(int fd) {
  struct stat status = {};
  return ::fstat(fd, &status) == 0 && S_ISREG(status.st_mode);
}

// Where creating the path would put the new file: like open, this follows a
// symbolic link at its end, even one that leads nowhere yet.
std::filesystem::path where_created(std::filesystem::path path) {
  std::error_code error;
  for (int links = 0; links < most_links && std::filesystem::is_symlink(path, error); ++links) {
    const std::filesystem::path target = std::filesystem::read_symlink(path, error);
    if (error) break;
    path = path.parent_path() / target;  // an absolute target replaces the path
  }
  return path;
}

// A missing path becomes a plain file, but never in the folder of devices,
// where it would stand in for a printer that is not there. The folder is
// resolved as far as it exists, so that a missing one under /dev still counts.
bool in_the_devices_folder(const std::string& path) {
  std::filesystem::path folder = where_created(path).parent_path();
  if (folder.empty()) folder = ".";
  std::error_code error;
  const std::string found = std::filesystem::weakly_canonical(folder, error).string();
  return found == "/dev" || found.starts_with("/dev/");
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

// The failure of an open that `error` refused: a path where no file may be
// made is a printer device that is not there; any other is a file.
PrinterFailure failure_to_open(const std::string& path, int error, bool creatable) {
  const PrinterFault fault = fault_from_open_error(error);
  if (!creatable && fault == PrinterFault::device_unavailable) {
    return {fault, shown_name(path) + ": no such printer device"};
  }
  return {fault, "cannot print into " + shown_name(path) + ": " + std::strerror(error)};
}

milliseconds time_left(Clock::time_point deadline) {
  return std::max(milliseconds{0}, std::chrono::ceil<milliseconds>(deadline - Clock::now()));
}

// Opens the path for appending; a named pipe without a reader is a printer not
// yet switched on, and is asked again until the deadline.
std::variant<int, PrinterFailure> open_path(const std::string& path, Clock::time_point deadline) {
  int flags = O_WRONLY | O_APPEND | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
  const bool creatable = !in_the_devices_folder(path);
  if (creatable) flags |= O_CREAT;
  while (true) {
    const int fd = ::open(path.c_str(), flags, 0644);
    if (fd >= 0) return fd;
    const int error = errno;
    if (error == EINTR) continue;
    if (error != ENXIO || !is_named_pipe(path)) return failure_to_open(path, error, creatable);
    if (time_left(deadline) <= milliseconds{0}) {
      return PrinterFailure{PrinterFault::device_timeout,
                            shown_name(path) + ": no program reads from this named pipe"};
    }
    std::this_thread::sleep_for(std::min(retry_pause, time_left(deadline)));
  }
}

// Takes the file for this run alone; a run elsewhere that holds it is waited
// for until the deadline. A file system that keeps no locks is printed to as it is.
std::optional<PrinterFault> lock_for_the_run(int fd, Clock::time_point deadline) {
  while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    if (errno == EINTR) continue;
    if (errno != EWOULDBLOCK) return std::nullopt;
    if (time_left(deadline) <= milliseconds{0}) return PrinterFault::device_timeout;
    std::this_thread::sleep_for(std::min(retry_pause, time_left(deadline)));
  }
  return std::nullopt;
}

// What a plain file needs before a new printout, so that the printout begins
// on a line of its own: the rest of a line end when the file ends in the
// middle of a line, as a printout cut by a fault (a full disk) leaves it.
// Read through a descriptor of its own, as the run's is for writing only; a
// file that cannot be read is taken as it is.
std::string line_end_owed(const std::string& path, int run_fd) {
  struct stat written = {}, read = {};
  if (::fstat(run_fd, &written) != 0 || written.st_size == 0) return "";
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return "";
  char last = '\n';
  const bool same_file =
      ::fstat(fd, &read) == 0 && read.st_dev == written.st_dev && read.st_ino == written.st_ino;
  if (!same_file || ::pread(fd, &last, 1, written.st_size - 1) != 1) last = '\n';
  ::close(fd);
  if (last == '\n') return "";
  return last == '\r' ? "\n" : "\r\n";
}

class DeviceSink final : public PrinterSink {
 public:
  DeviceSink(int fd, milliseconds timeout, LineWrites writes, std::string owed = "")
      : fd_(fd), timeout_(timeout), writes_(writes), unfinished_line_(std::move(owed)) {}
  // What is left of an unfinished line still goes out: nothing sent is lost.
  ~DeviceSink() override {
    if (fd_ < 0) return;
    write_all(unfinished_line_);
    ::close(fd_);
  }
  DeviceSink(const DeviceSink&) = delete;
  DeviceSink& operator=(const DeviceSink&) = delete;

  std::optional<PrinterFault> send(std::string_view bytes) override;
  std::optional<PrinterFault> finish() override;

 private:
  std::optional<PrinterFault> write_all(std::string_view bytes);
  // Waits until the device may take more; false when the deadline has passed.
  bool wait_until_writable(Clock::time_point deadline);
  std::optional<PrinterFault> status_fault() const;
  PrinterFault fault_from_write_error(int error) const;

  int fd_;
  milliseconds timeout_;
  LineWrites writes_;
  // For whole-line writes: the bytes sent since the last line end (after what
  // the file was owed, at the start).
  std::string unfinished_line_;
};

std::optional<PrinterFault> DeviceSink::send(std::string_view bytes) {
  if (writes_ == LineWrites::as_sent) return write_all(bytes);
  unfinished_line_.append(bytes);
  const auto last_line_end = unfinished_line_.rfind("\r\n");
  if (last_line_end == std::string::npos) return std::nullopt;
  const std::size_t whole = last_line_end + 2;
  const auto fault = write_all(std::string_view(unfinished_line_).substr(0, whole));
  unfinished_line_.erase(0, fault ? std::string::npos : whole);
  return fault;
}

std::optional<PrinterFault> DeviceSink::write_all(std::string_view bytes) {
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
    case EFBIG:  // a file at the size limit has run out of paper as a full disk has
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
  std::optional<PrinterFault> fault = write_all(std::exchange(unfinished_line_, {}));
  const int fd = std::exchange(fd_, -1);
  if (::close(fd) != 0 && errno != EINTR && !fault) fault = fault_from_write_error(errno);
  return fault;
}

}  // namespace

std::optional<PrinterFault> fault_from_printer_status(int status) {
  if (status & LP_PERRORP) return std::nullopt;  // the error line is active low
  if (status & LP_POUTPA) return PrinterFault::out_of_paper;
  if (!(status & LP_PSELECD)) return PrinterFault::device_timeout;
  return PrinterFault::device_fault;
}

PrinterSinkOpening open_device_sink(const std::string& path, milliseconds timeout) {
  const auto deadline = Clock::now() + timeout;
  const auto opened = open_path(path, deadline);
  if (const auto* failure = std::get_if<PrinterFailure>(&opened)) return *failure;
  const int fd = std::get<int>(opened);
  if (!is_plain_file(fd)) return std::make_unique<DeviceSink>(fd, timeout, LineWrites::as_sent);
  if (const auto fault = lock_for_the_run(fd, deadline)) {
    ::close(fd);
    return PrinterFailure{*fault, shown_name(path) + ": another print run keeps the file"};
  }
  return std::make_unique<DeviceSink>(fd, timeout, LineWrites::whole_lines,
                                      line_end_owed(path, fd));
}

}  // namespace kit
