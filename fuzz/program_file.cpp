// A program file as a hand-over finds it, checked before the running program
// gives itself up: the bytes are the file's whole contents, compared with this
// program's own header and loader. The check reads the file through its
// descriptor, so the bytes go into a file in memory.
#include "kit/program/program_file.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>

#include "fuzz/require.h"

namespace {

int program_file() {
  static const int fd = memfd_create("fuzzed-program", MFD_CLOEXEC);
  fuzz::require(fd >= 0, "a file in memory can be made");
  return fd;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const int fd = program_file();
  fuzz::require(ftruncate(fd, 0) == 0 && pwrite(fd, data, size, 0) == static_cast<ssize_t>(size),
                "the program file can be written");
  kit::program_file_fault(fd, kit::running_program_header(), kit::running_program_loader());
  return 0;
}
