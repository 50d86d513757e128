// A fresh temporary folder for one session: the programs a test wants are
// linked (or copied) into it from the folder they were built in, so that a
// test can leave one out or spoil one without touching the build. The folder
// and everything in it is removed when the RunFolder goes.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace e2e {

enum class Placement {
  Link,  // a symbolic link to the built file
  Copy,  // a copy of its own, safe to change or spoil
};

class RunFolder {
 public:
  RunFolder();  // makes an empty temporary folder
  ~RunFolder();
  RunFolder(const RunFolder&) = delete;
  RunFolder& operator=(const RunFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }

  // Places the named files of `source` here; returns what went wrong, or "".
  std::string place(const std::filesystem::path& source, const std::vector<std::string>& names,
                    Placement placement);

 private:
  std::filesystem::path path_;
};

// The names of the "*.EXE" files in `folder`, sorted; `error` says why none
// could be listed.
std::vector<std::string> programs_in(const std::filesystem::path& folder, std::string& error);

}  // namespace e2e
