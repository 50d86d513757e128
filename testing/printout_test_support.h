// Helpers of the print tests: the bytes a category's printout puts on paper, as
// the printed run lays it out, what a file standing for the printer holds, and
// a named pipe standing for a printer, whose reading end the test holds and
// can leave unread, read, or close while a program prints into it.
#pragma once

#include <fcntl.h>
#include <stdlib.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "catalogue/catalogue.h"
#include "catalogue/printout.h"
#include "kit/printer/printer.h"
#include "testing/printer_memory.h"

namespace catalogue::testing {

// The printout of the category, as print_category sends it to a printer that works.
inline std::string printout_bytes(int category_number) {
  kit::MemoryPrinter memory;
  kit::PrinterPort printer(
      [](kit::PrinterFault, kit::CallSite) {
        std::fprintf(stderr, "a printer in memory failed\n");
        std::abort();
      },
      memory.opener());
  print_category(printer, the_catalogue().category(category_number));
  return memory.paper();
}

// What the file holds, or the empty text when there is no such file.
inline std::string file_bytes(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// A named pipe in a folder of its own, removed with the folder at the end.
class PipePrinter {
 public:
  PipePrinter() {
    char pattern[] = "/tmp/ovencraft-pipe-XXXXXX";
    if (::mkdtemp(pattern) == nullptr) std::abort();
    folder_ = pattern;
    path_ = folder_ / "printer";
    if (::mkfifo(path_.c_str(), 0600) != 0) std::abort();
  }
  ~PipePrinter() {
    close_reader();
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }
  PipePrinter(const PipePrinter&) = delete;
  PipePrinter& operator=(const PipePrinter&) = delete;

  const std::filesystem::path& path() const { return path_; }

  // Opens the reading end, which the program's printer then finds at once; a
  // capacity makes the pipe that small (at least one page).
  bool open_reader(int capacity = 0) {
    reader_ = ::open(path_.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (reader_ < 0) return false;
    return capacity == 0 || ::fcntl(reader_, F_SETPIPE_SZ, capacity) >= capacity;
  }
  // Bytes written and not yet read.
  int waiting() const {
    int count = 0;
    return reader_ >= 0 && ::ioctl(reader_, FIONREAD, &count) == 0 ? count : 0;
  }
  // Reads what is waiting and keeps it; returns all that was read so far.
  const std::string& read_waiting() {
    char buffer[4096];
    ssize_t n = 0;
    while (reader_ >= 0 && (n = ::read(reader_, buffer, sizeof buffer)) > 0) {
      received_.append(buffer, static_cast<std::size_t>(n));
    }
    return received_;
  }
  void close_reader() {
    if (reader_ >= 0) ::close(reader_);
    reader_ = -1;
  }
  const std::string& received() const { return received_; }

 private:
  std::filesystem::path folder_;
  std::filesystem::path path_;
  int reader_ = -1;
  std::string received_;
};

}  // namespace catalogue::testing
