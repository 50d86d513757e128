// Making, filling and removing the temporary folder a session runs in.
#include "testing/run_folder.h"

#include <stdlib.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <system_error>

namespace e2e {

namespace fs = std::filesystem;

// The constructor makes a uniquely named directory, place() fills it with links to built files or
// copies of them, and the destructor deletes the tree. programs_in() works on any folder, and its
// sorted names can serve as the list for place(). A folder that cannot be made aborts the process,
// while place() and programs_in() report failures as text.
RunFolder::RunFolder() {
  std::error_code ec;
  fs::path base = fs::temp_directory_path(ec);
  if (ec) base = "/tmp";
  std::string pattern = (base / "ovencraft-e2e-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) {
    std::perror("e2e harness: cannot make a run folder");
    std::abort();
  }
  path_ = pattern;
}

RunFolder::~RunFolder() {
  std::error_code ignored;
  // remove_all deletes symbolic links themselves, not their targets, so linked programs stay in
  // the build.
  fs::remove_all(path_, ignored);
}

std::string RunFolder::place(const fs::path& source, const std::vector<std::string>& names,
                             Placement placement) {
  for (const std::string& name : names) {
    // A relative link target would be looked up from the run folder, so the path is made absolute
    // first.
    fs::path from = fs::absolute(source / name);
    std::error_code ec;
    if (!fs::exists(from, ec)) return name + " is not in " + source.string();
    if (placement == Placement::Link) {
      fs::create_symlink(from, path_ / name, ec);
    } else {
      fs::copy_file(from, path_ / name, ec);
    }
    // The first failure ends the loop, and files placed before it stay. A name listed twice fails
    // here, as its target already exists.
    if (ec) return "cannot place " + name + ": " + ec.message();
  }
  return "";
}

std::vector<std::string> programs_in(const fs::path& folder, std::string& error) {
  std::vector<std::string> names;
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    std::string name = it->path().filename().string();
    if (name.size() > 4 && name.ends_with(".EXE")) names.push_back(name);
  }
  if (ec) error = "cannot list " + folder.string() + ": " + ec.message();
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace e2e
