// Reading processes from /proc/PID/stat.
#include "testing/processes.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace e2e {

namespace {

struct Stat {
  char state = '?';
  pid_t parent = 0;
};

// The fields behind the name, which is in parentheses and may hold blanks.
std::optional<Stat> read_stat(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::string line;
  if (!std::getline(in, line)) return std::nullopt;
  // The last ')' ends the name even when the name holds one itself: "12 (a) b) S 1" leaves " S 1",
  // so the state and the parent come next.
  const auto name_end = line.rfind(')');
  if (name_end == std::string::npos) return std::nullopt;
  std::istringstream fields(line.substr(name_end + 1));
  Stat stat;
  if (!(fields >> stat.state >> stat.parent)) return std::nullopt;
  return stat;
}

}  // namespace

std::optional<char> process_state(pid_t pid) {
  const auto stat = read_stat("/proc/" + std::to_string(pid) + "/stat");
  if (!stat) return std::nullopt;
  return stat->state;
}

std::optional<pid_t> child_of(pid_t parent) {
  std::error_code error;
  // With an error code passed in, a /proc that cannot be opened gives an empty loop and so no
  // child, not an exception.
  for (const auto& entry : std::filesystem::directory_iterator("/proc", error)) {
    const std::string name = entry.path().filename().string();
    if (name.find_first_not_of("0123456789") != std::string::npos) continue;
    const auto stat = read_stat(entry.path() / "stat");
    // A process that went away after the listing reads as none and is passed over. With several
    // children, the first one listed is returned.
    if (stat && stat->parent == parent) return static_cast<pid_t>(std::stoi(name));
  }
  return std::nullopt;
}

std::set<pid_t> children_of(pid_t parent) {
  const std::string id = std::to_string(parent);
  // The kernel keeps this list per thread, and the first thread's id equals the process id.
  const std::string path = "/proc/" + id + "/task/" + id + "/children";
  std::ifstream list(path);
  std::set<pid_t> children;
  // A process without children has an empty file that still opens, so it gives an empty set and no
  // failure.
  if (!list) ADD_FAILURE() << "cannot read " << path << ": this kernel does not list children";
  for (pid_t child; list >> child;) children.insert(child);
  return children;
}

bool ignores(pid_t pid, int signal_number) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(status, line);) {
    if (line.rfind("SigIgn:", 0) != 0) continue;
    const unsigned long long mask = std::stoull(line.substr(7), nullptr, 16);
    // Bit n-1 stands for signal n: with the mask 4000 (hex), signal 15 shifts by 14 and leaves 1.
    return (mask >> (signal_number - 1)) & 1;
  }
  ADD_FAILURE() << "no SigIgn line for process " << pid;
  return false;
}

}  // namespace e2e
