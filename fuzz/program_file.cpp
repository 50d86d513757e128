// A program file as a hand-over finds it: the bytes are the file's whole
// contents. The check before the exec compares it with this program's own
// header; the words for an exec's refusal read the file again. Both go out as
// one line of text, so neither holds a byte 0. The checks read the file
// through its descriptor, so the bytes go into a file in memory.
#include "kit/program/program_file.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/require.h"

namespace {

using fuzz::require;

int program_file() {
  static const int fd = memfd_create("fuzzed-program", MFD_CLOEXEC);
  require(fd >= 0, "a file in memory can be made");
  return fd;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const int fd = program_file();
  require(ftruncate(fd, 0) == 0 && pwrite(fd, data, size, 0) == static_cast<ssize_t>(size),
          "the program file can be written");
  if (const auto fault = kit::program_file_fault(fd, kit::running_program_header())) {
    require(fault->find('\0') == std::string::npos, "a fault is one line of text");
  }
  for (int refusal : {EACCES, ENOEXEC, ENOENT}) {
    require(kit::exec_failure(refusal, fd).find('\0') == std::string::npos,
            "an exec's refusal is one line of text");
  }
  return 0;
}
