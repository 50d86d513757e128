// The suite's own benchmark on a pseudo-terminal, as a user's terminal sees it:
// the start-up of each program and the hand-overs against their floors (see
// start_up.h), how long a menu and a recipe screen take to draw, how long a
// category takes to print to a file, and the CPU used while a program waits at
// a prompt.
//
//   suite_benchmark [SECONDS-AT-THE-PROMPT [PROGRAMS-FOLDER]]
// (default 10 seconds, and the programs of this build)
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "bench/start_up.h"
#include "testing/pty_session.h"
#include "testing/suite_texts.h"

namespace {

namespace fs = std::filesystem;

using Clock = std::chrono::steady_clock;
using e2e::kMenuPrompt;
using e2e::kTitlePrompt;
using e2e::PtySession;

constexpr int kRounds = 20;

double median_ms(std::vector<double> samples) {
  std::sort(samples.begin(), samples.end());
  return samples[samples.size() / 2];
}

// Milliseconds from typing `keys` to `done` holding.
double time_keys(PtySession& s, std::string_view keys, const std::function<bool()>& done) {
  const auto start = Clock::now();
  s.type(keys);
  if (!s.wait_for(done, std::chrono::seconds(10))) {
    std::fprintf(stderr, "benchmark: the screen did not come\n%s\n", s.screen_dump().c_str());
    std::exit(1);
  }
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

std::function<bool()> row_shows(PtySession& s, int row, std::string_view text) {
  return [&s, row, text] { return s.row(row).find(text) != std::string::npos; };
}

double cpu_seconds(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
  std::string stat((std::istreambuf_iterator<char>(in)), {});
  std::istringstream fields(stat.substr(stat.rfind(')') + 2));
  std::string field;
  long utime = 0, stime = 0;
  for (int i = 3; i <= 15 && fields >> field; ++i) {
    if (i == 14) utime = std::stol(field);
    if (i == 15) stime = std::stol(field);
  }
  return static_cast<double>(utime + stime) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

e2e::SessionOptions session_of(const fs::path& programs, std::string program) {
  e2e::SessionOptions options;
  options.source_dir = programs;
  options.program = std::move(program);
  options.env["OVENCRAFT_PRINTER"] = "paper.txt";
  return options;
}

void screens(const fs::path& programs) {
  PtySession s(session_of(programs, "TORVEN.EXE"));
  s.wait_for_text(21, kTitlePrompt);
  std::vector<double> menu, recipe;
  for (int i = 0; i < kRounds; ++i) {
    menu.push_back(time_keys(s, "4\r", row_shows(s, 24, kMenuPrompt)));
    recipe.push_back(time_keys(s, "1\r", row_shows(s, 23, "Press a key to continue...")));
    time_keys(s, "x", row_shows(s, 24, kMenuPrompt));
    time_keys(s, "20\r", row_shows(s, 21, kTitlePrompt));
  }
  std::printf("Cookies menu drawn after ENTER: %.2f ms\n", median_ms(menu));
  std::printf("FILLED COOKIES recipe screen drawn after ENTER: %.2f ms\n", median_ms(recipe));
}

void printing(const fs::path& programs) {
  PtySession s(session_of(programs, "QUILLET.EXE"));
  s.wait_for_screen_contains("Your Selection?");
  std::vector<double> runs;
  for (int i = 0; i < kRounds; ++i) {
    time_keys(s, "4\r", [&] { return s.screen_contains("Press <P> to Print or <A> to Abort"); });
    runs.push_back(time_keys(s, "P\r", [&] {
      return s.screen_contains("Your Selection?") && !s.screen_contains("Abort");
    }));
  }
  std::printf("Cookies (305 lines) printed to a file, ENTER to the menu back: %.2f ms\n",
              median_ms(runs));
}

void waiting(const fs::path& programs, int seconds) {
  PtySession s(session_of(programs, "TORVEN.EXE"));
  s.wait_for_text(21, kTitlePrompt);
  const double before = cpu_seconds(s.pid());
  std::this_thread::sleep_for(std::chrono::seconds(seconds));
  std::printf("TORVEN CPU while waiting %d s at the prompt: %.3f s\n", seconds,
              cpu_seconds(s.pid()) - before);
}

}  // namespace

int main(int argc, char** argv) {
  const int seconds = argc > 1 ? std::atoi(argv[1]) : 10;
  const fs::path programs = argc > 2 ? fs::absolute(argv[2]) : e2e::built_programs_dir();
  bench::start_up(programs, OVENCRAFT_SCREEN_FLOOR);
  screens(programs);
  printing(programs);
  waiting(programs, seconds);
}
