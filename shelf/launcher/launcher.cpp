// ovencraftworks, the launcher on the PATH. The suite's programs find one
// another in the current folder, so they live together in a folder of their
// own, which the launcher finds from its own place: OVENCRAFT_PROGRAMS_FROM_LAUNCHER
// is that folder relative to the launcher's (set by the build, for the
// install and for the build tree's run folder), and the launcher's place is
// the path it was started by (the kernel's AT_EXECFN, no /proc needed) with
// its links resolved. A relative OVENCRAFT_PRINTER is made absolute against
// the folder the user started in, so that a printout lands there and never in
// the programs' folder; a folder that cannot be named (deleted) is refused
// before anything else. With no word after its name, or "--" alone, it starts
// the suite and watches it; with any other words it is SHELF in its own place,
// in the user's folder, and SHELF reads every word, the options among them.
#include "shelf/launcher/launcher.h"

#include <sys/auxv.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "kit/terminal/write_all.h"

namespace launcher {

namespace {

// The folder the user started in, as the system names it.
std::string current_folder() {
  char* name = ::getcwd(nullptr, 0);
  if (name == nullptr) {
    tell("cannot name the current folder (was it deleted?): " + std::string(std::strerror(errno)));
    std::exit(1);
  }
  std::string folder = name;
  std::free(name);
  return folder;
}

// "cups" and "cups:NAME" name CUPS destinations, not files.
void make_the_printer_absolute(const std::string& folder) {
  const char* printer = std::getenv("OVENCRAFT_PRINTER");
  if (printer == nullptr) return;
  const std::string_view name = printer;
  if (name.empty() || name == "cups" || name.starts_with("cups:") || name.starts_with("/")) return;
  const std::string absolute = (folder == "/" ? "" : folder) + "/" + std::string(name);
  ::setenv("OVENCRAFT_PRINTER", absolute.c_str(), 1);
}

// The folder above `folder` ("" standing for the root).
std::string above(const std::string& folder) {
  const auto slash = folder.rfind('/');
  return slash == std::string::npos ? "" : folder.substr(0, slash);
}

std::string program_folder() {
  // NOLINTNEXTLINE(performance-no-int-to-ptr): the kernel gives the path as an address
  const auto* started_as = reinterpret_cast<const char*>(::getauxval(AT_EXECFN));
  char launcher[PATH_MAX];
  if (started_as == nullptr || ::realpath(started_as, launcher) == nullptr) {
    tell("cannot find the folder it is installed in: " + std::string(std::strerror(errno)));
    std::exit(1);
  }
  std::string folder = above(launcher);
  std::string_view way = OVENCRAFT_PROGRAMS_FROM_LAUNCHER;
  while (way.starts_with("..")) {
    folder = above(folder);
    way.remove_prefix(way.starts_with("../") ? 3 : 2);
  }
  if (!way.empty() && way != ".") folder += "/" + std::string(way);
  return folder.empty() ? "/" : folder;
}

}  // namespace

void tell(std::string_view line) {
  kit::write_all_to(STDERR_FILENO, "ovencraftworks: " + std::string(line) + "\n");
}

std::string program_file(const std::string& program_folder, const char* name) {
  std::string path = program_folder + "/" + name;
  struct stat status = {};
  if (::stat(path.c_str(), &status) != 0 || !S_ISREG(status.st_mode)) {
    tell("the programs are missing from " + program_folder);
    std::exit(1);
  }
  return path;
}

}  // namespace launcher

int main(int argc, char** argv) {
  launcher::make_the_printer_absolute(launcher::current_folder());
  const std::string programs = launcher::program_folder();
  // No words, or "--" alone (the end of no options), start the suite.
  if (argc == 1 || (argc == 2 && std::string_view(argv[1]) == "--")) {
    launcher::watch_the_suite(programs);
  }
  std::string shelf = launcher::program_file(programs, "SHELF.EXE");
  argv[0] = shelf.data();
  ::execv(shelf.c_str(), argv);
  launcher::tell("cannot start " + shelf + ": " + std::strerror(errno));
  return 126;
}
