// The memory keeper, made in a child process of the test as a program would
// make it, and looked at from outside through /proc.
#include "kit/program/memory_keeper.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <thread>

#include "testing/processes.h"

namespace kit {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

std::string read_file(const std::string& path) {
  std::ifstream in(path);
  return std::string((std::istreambuf_iterator<char>(in)), {});
}

bool within_two_seconds(const std::function<bool()>& holds) {
  for (int i = 0; i < 200; ++i, std::this_thread::sleep_for(10ms))
    if (holds()) return true;
  return false;
}

// What a program does: ends the keepers before it after its first screen, and
// makes its own at the first key.
void start_of_a_program() {
  end_earlier_memory_keepers();
  start_memory_keeper();
}

// A child of the test that runs `steps` (a program's start, a hand-over, ...)
// and then waits for a line on its standard input: "end" ends it normally.
class Program {
 public:
  explicit Program(const std::function<void()>& steps) {
    int to_child[2], from_child[2];
    if (pipe2(to_child, O_CLOEXEC) != 0 || pipe2(from_child, O_CLOEXEC) != 0) std::abort();
    pid_ = fork();
    if (pid_ == 0) {
      close(to_child[1]);
      close(from_child[0]);
      steps();
      if (write(from_child[1], "r", 1) != 1) _exit(3);
      char line[8];
      const ssize_t n = read(to_child[0], line, sizeof line);
      std::exit(n > 0 ? 0 : 4);  // std::exit: the ordinary end, with its exit handlers
    }
    close(to_child[0]);
    close(from_child[1]);
    to_child_ = to_child[1];
    char ready;
    ready_ = read(from_child[0], &ready, 1) == 1;
    close(from_child[0]);
  }
  ~Program() {
    if (pid_ > 0) kill(pid_, SIGKILL);
    wait_for_end();
    close(to_child_);
  }
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;

  bool ready() const { return ready_; }
  pid_t pid() const { return pid_; }
  // The program's children.
  std::set<pid_t> children() const { return e2e::children_of(pid_); }

  int end_normally() {
    if (write(to_child_, "end\n", 4) != 4) return -1;
    return wait_for_end();
  }
  int wait_for_end() {
    int status = -1;
    if (pid_ > 0) waitpid(pid_, &status, 0);
    pid_ = 0;
    return status;
  }

 private:
  pid_t pid_ = 0;
  int to_child_ = -1;
  bool ready_ = false;
};

TEST(MemoryKeeper, SharesTheProgramsMemoryHoldsNoFileAndBlocksEverySignal) {
  if (!e2e::children_are_listed()) GTEST_SKIP() << "this kernel does not list a process's children";
  // Memory the program maps after the keeper is made is the keeper's too only
  // if the two share it.
  Program program([] {
    start_of_a_program();
    if (mmap(nullptr, 7 * 4096, PROT_READ, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0) == MAP_FAILED)
      std::abort();
  });
  ASSERT_TRUE(program.ready());
  const std::set<pid_t> children = program.children();
  ASSERT_EQ(children.size(), 1u);
  const pid_t keeper = *children.begin();
  const std::string proc = "/proc/" + std::to_string(keeper);

  EXPECT_EQ(read_file(proc + "/maps"),
            read_file("/proc/" + std::to_string(program.pid()) + "/maps"))
      << "the keeper's memory is the program's";
  EXPECT_TRUE(within_two_seconds([&] { return fs::is_empty(proc + "/fd"); }))
      << "the keeper holds no file, not even the terminal";
  std::istringstream status(read_file(proc + "/status"));
  unsigned long long blocked = 0;
  for (std::string line; std::getline(status, line);)
    if (line.rfind("SigBlk:", 0) == 0) blocked = std::stoull(line.substr(7), nullptr, 16);
  for (int signal : {SIGHUP, SIGINT, SIGTERM, SIGTSTP, SIGCONT, SIGWINCH, SIGCHLD, SIGUSR1}) {
    EXPECT_TRUE(blocked & (1ULL << (signal - 1))) << strsignal(signal);
  }
  EXPECT_EQ(e2e::process_state(keeper), 'S');
}

TEST(MemoryKeeper, TheNextProgramEndsTheLastKeeperAndLeavesOtherChildrenAlone) {
  if (!e2e::children_are_listed()) GTEST_SKIP() << "this kernel does not list a process's children";
  Program program([] {
    int exec_done[2];
    if (pipe2(exec_done, O_CLOEXEC) != 0) std::abort();
    if (fork() == 0) {  // an ordinary child, which must outlive the keepers
      execl("/bin/sleep", "sleep", "30", nullptr);
      _exit(127);
    }
    close(exec_done[1]);
    char none;
    if (read(exec_done[0], &none, 1) != 0) std::abort();  // the exec closed it
    start_of_a_program();                                 // the first program's start and first key
    start_of_a_program();                                 // the next program's, in the same process
  });
  ASSERT_TRUE(program.ready());
  pid_t sleeper = 0, keeper = 0;
  for (pid_t child : program.children()) {
    (read_file("/proc/" + std::to_string(child) + "/comm") == "sleep\n" ? sleeper : keeper) = child;
  }
  EXPECT_EQ(program.children().size(), 2u) << "the ordinary child and one keeper";
  EXPECT_NE(sleeper, 0) << "the ordinary child is left alone";
  EXPECT_NE(keeper, 0);
  if (sleeper) kill(sleeper, SIGKILL);
}

TEST(MemoryKeeper, EndsWithTheProgramHoweverItEnds) {
  if (!e2e::children_are_listed()) GTEST_SKIP() << "this kernel does not list a process's children";
  for (bool by_signal : {false, true}) {
    SCOPED_TRACE(by_signal ? "killed" : "an ordinary end");
    Program program(start_of_a_program);
    ASSERT_TRUE(program.ready());
    ASSERT_EQ(program.children().size(), 1u);
    const pid_t keeper = *program.children().begin();
    if (by_signal) {
      kill(program.pid(), SIGKILL);
      program.wait_for_end();
      // Left to the system to reap, as any orphan: gone, or ended and not yet reaped.
      EXPECT_TRUE(within_two_seconds([&] {
        const auto state = e2e::process_state(keeper);
        return !state || *state == 'Z';
      }));
    } else {
      EXPECT_EQ(program.end_normally(), 0);
      EXPECT_EQ(e2e::process_state(keeper), std::nullopt)
          << "ended and reaped before the program's own end";
    }
  }
}

}  // namespace
}  // namespace kit
