// SHELF, the collection outside the screens: the ovencraftworks launcher hands
// it every command line that has words: the commands list, search, show, print,
// export and help with their words, and the options --help and --version.
#include <string_view>
#include <vector>

#include "shelf/commands/commands.h"
#include "shelf/commands/output.h"

int main(int argc, char** argv) {
  shelf::take_output_signals();
  const std::vector<std::string_view> arguments(argv + 1, argv + argc);
  return shelf::run_command(arguments);
}
