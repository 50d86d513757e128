// SHELF, the collection outside the screens: the ovencraftworks launcher hands
// it every command line that has words: the commands list, search, show, print,
// export and help with their words, and the options --help and --version.
#include <unistd.h>

#include <cstdlib>
#include <exception>
#include <new>
#include <string_view>
#include <vector>

#include "shelf/commands/commands.h"
#include "shelf/commands/output.h"

namespace {

// Memory that runs out where no exception may pass (a destructor that
// allocates, as the JSON library's do for deep documents) is told as the
// commands tell it, not as an abort; any other fault there aborts.
[[noreturn]] void end_on_uncaught() {
  if (const std::exception_ptr uncaught = std::current_exception()) {
    try {
      std::rethrow_exception(uncaught);
    } catch (const std::bad_alloc&) {
      static constexpr char kLine[] = "ovencraftworks: out of memory\n";
      [[maybe_unused]] const ssize_t written = ::write(STDERR_FILENO, kLine, sizeof kLine - 1);
      std::_Exit(1);
    } catch (...) {
    }
  }
  std::abort();
}

}  // namespace

int main(int argc, char** argv) {
  std::set_terminate(end_on_uncaught);
  shelf::take_output_signals();
  const std::vector<std::string_view> arguments(argv + 1, argv + argc);
  return shelf::run_command(arguments);
}
