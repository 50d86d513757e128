// The memory keeper: a child made with clone(CLONE_VM) and no signal asked for
// at its end, which tells it apart from any other child (__WCLONE); the suite
// makes no other such child. (Once its parent has exec'd, the kernel sends a
// SIGCHLD at its end all the same; no program of the suite handles it.)
#include "kit/program/memory_keeper.h"

#include <fcntl.h>
#include <sched.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string_view>

namespace kit {

#if defined(__x86_64__) || defined(__aarch64__)

namespace {

// The keeper shares the program's memory and its thread pointer, so it keeps
// off the C library, which would write errno in the program's place: it makes
// its few system calls itself.
[[gnu::always_inline]] inline long bare_syscall(long number, long a = 0, long b = 0, long c = 0,
                                                long d = 0, long e = 0) {
#if defined(__x86_64__)
  register long r10 asm("r10") = d;
  register long r8 asm("r8") = e;
  long result;
  asm volatile("syscall"
               : "=a"(result)
               : "a"(number), "D"(a), "S"(b), "d"(c), "r"(r10), "r"(r8)
               : "rcx", "r11", "memory");
  return result;
#else
  register long x8 asm("x8") = number;
  register long x0 asm("x0") = a;
  register long x1 asm("x1") = b;
  register long x2 asm("x2") = c;
  register long x3 asm("x3") = d;
  register long x4 asm("x4") = e;
  asm volatile("svc 0" : "+r"(x0) : "r"(x8), "r"(x1), "r"(x2), "r"(x3), "r"(x4) : "memory", "cc");
  return x0;
#endif
}

alignas(64) char g_keeper_stack[16 * 1024];
bool g_children_readable = false;
bool g_exit_handler_set = false;
pid_t g_own_keeper = 0;

// The keeper: ends with the program (a hand-over is no end: PR_SET_PDEATHSIG
// waits for the process to end), lets go of every file, and sleeps with every
// signal blocked until it is killed.
[[gnu::no_sanitize("address", "undefined")]] int keep(void* parent_value) {
  const long parent = reinterpret_cast<std::intptr_t>(parent_value);
  bare_syscall(SYS_prctl, PR_SET_PDEATHSIG, SIGKILL);
  if (bare_syscall(SYS_getppid) != parent) return 0;   // the program ended meanwhile
  if (bare_syscall(SYS_close_range, 0, ~0U, 0) < 0) {  // an older kernel, or a filter
    for (long fd = 0; fd < 1024; ++fd) bare_syscall(SYS_close, fd);
  }
  for (;;) bare_syscall(SYS_ppoll);
}

// Kills the child `pid` if it is a keeper, and reaps it: its end gives the
// memory it holds back.
void end_keeper(pid_t pid) {
  const id_t child = static_cast<id_t>(pid);
  siginfo_t state{};
  if (waitid(P_PID, child, &state, WEXITED | WNOHANG | WNOWAIT | __WCLONE) != 0) return;
  kill(pid, SIGKILL);
  while (waitid(P_PID, child, &state, WEXITED | __WCLONE) != 0 && errno == EINTR) {
  }
}

void end_own_keeper() {
  if (g_own_keeper > 0) end_keeper(g_own_keeper);
}

// Valgrind cannot run a clone that shares memory without being a thread: it
// would end the program there, with the terminal left raw.
bool under_valgrind() {
  const char* preloaded = std::getenv("LD_PRELOAD");
  return preloaded && std::strstr(preloaded, "vgpreload");
}

}  // namespace

void end_earlier_memory_keepers() {
  // Made by hand: printf's code and tables would be a quarter of a megabyte
  // more of the C library in the program's memory.
  constexpr std::string_view folder = "/proc/self/task/", name = "/children";
  char path[folder.size() + 16 + name.size() + 1];
  char* const number = std::copy(folder.begin(), folder.end(), path);
  char* const number_end = std::to_chars(number, number + 16, getpid()).ptr;
  *std::copy(name.begin(), name.end(), number_end) = '\0';
  const int fd = open(path, O_RDONLY | O_CLOEXEC);
  if (fd < 0) return;
  char list[512];  // "pid pid ": a few children at most
  const ssize_t size = read(fd, list, sizeof list);
  close(fd);
  if (size < 0) return;
  g_children_readable = true;
  g_own_keeper = 0;
  const char* const end = list + size;
  for (const char* p = list; p < end; ++p) {
    pid_t child = 0;
    const auto [after, error] = std::from_chars(p, end, child);
    if (error != std::errc()) break;
    end_keeper(child);
    p = after;
  }
}

void start_memory_keeper() {
  if (!g_children_readable || g_own_keeper > 0 || under_valgrind()) return;
  // Every signal blocked from the keeper's first instruction: the program's
  // handlers must never run in it.
  sigset_t all, before;
  sigfillset(&all);
  sigprocmask(SIG_SETMASK, &all, &before);
  const pid_t keeper = clone(keep, g_keeper_stack + sizeof g_keeper_stack, CLONE_VM,
                             reinterpret_cast<void*>(static_cast<std::intptr_t>(getpid())));
  sigprocmask(SIG_SETMASK, &before, nullptr);
  if (keeper <= 0) return;
  // An ordinary end ends the keeper first; an end by a signal leaves it to
  // PR_SET_PDEATHSIG.
  if (!g_exit_handler_set) g_exit_handler_set = std::atexit(end_own_keeper) == 0;
  g_own_keeper = keeper;
}

#else

void end_earlier_memory_keepers() {}
void start_memory_keeper() {}

#endif

}  // namespace kit
