// The suite's own benchmark on a pseudo-terminal, as a user's terminal sees it:
// how long a hand-over takes from the ENTER to the next program's first screen
// fully drawn (against a minimal program that writes the same screen), how long
// a menu and a recipe screen take to draw, the bytes sent to draw the title
// screen, how long a category takes to print to a file, the CPU used while a
// program waits at a prompt, and each program's peak memory.
//
//   suite_benchmark [SECONDS-AT-THE-PROMPT]   (default 10)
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

#include "e2e/pty_session.h"
#include "e2e/suite_texts.h"

namespace {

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

long proc_value(pid_t pid, const char* file, const char* key) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/" + file);
  std::string line;
  while (std::getline(in, line)) {
    if (line.rfind(key, 0) == 0) return std::stol(line.substr(std::string(key).size()));
  }
  return -1;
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

void hand_overs() {
  PtySession s(e2e::SessionOptions{});
  s.wait_for_text(21, kTitlePrompt);
  std::vector<double> to_ridar, to_torven;
  for (int i = 0; i < kRounds; ++i) {
    to_ridar.push_back(time_keys(s, "5\r", row_shows(s, 22, kMenuPrompt)));
    to_torven.push_back(time_keys(s, "33\r", row_shows(s, 21, kTitlePrompt)));
  }
  std::printf("hand-over TORVEN -> RIDAR, ENTER to cake menu drawn: %.2f ms (median of %d)\n",
              median_ms(to_ridar), kRounds);
  std::printf("hand-over RIDAR -> TORVEN, ENTER to title screen drawn: %.2f ms\n",
              median_ms(to_torven));

  // The bare cost: a minimal program that writes the same title screen bytes.
  const std::string screen_bytes =
      s.output().substr(0, s.output().find(kTitlePrompt) + kTitlePrompt.size());
  std::vector<double> bare;
  for (int i = 0; i < kRounds; ++i) {
    e2e::SessionOptions options;
    options.source_dir = "/bin";
    options.programs = std::vector<std::string>{"cat"};
    options.program = "cat";
    options.args = {"screen"};
    options.prepare = [&](const std::filesystem::path& dir) {
      std::ofstream(dir / "screen") << screen_bytes;
    };
    const auto start = Clock::now();
    PtySession b(options);
    b.wait_for_text(21, kTitlePrompt);
    bare.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
  }
  std::printf("bare start of a minimal program (cat) writing the same screen: %.2f ms\n",
              median_ms(bare));
}

void screens() {
  PtySession s(e2e::SessionOptions{});
  s.wait_for_text(21, kTitlePrompt);
  s.wait_quiet(std::chrono::milliseconds(50));
  std::size_t printable = 0;
  for (int row = 1; row <= 24; ++row) {
    for (char c : s.row(row)) printable += c != ' ';
  }
  std::printf("title screen: %zu bytes sent for %zu printable characters\n", s.output().size(),
              printable);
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

void printing() {
  if (!std::filesystem::exists(e2e::built_programs_dir() / "QUILLET.EXE")) {
    std::printf("printing: QUILLET.EXE not built, skipped\n");
    return;
  }
  e2e::SessionOptions options;
  options.program = "QUILLET.EXE";
  options.env["OVENCRAFT_PRINTER"] = "paper.txt";
  PtySession s(options);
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

void waiting_and_memory(int seconds) {
  struct Program {
    const char* file;
    std::string_view ready;
  };
  const Program programs[] = {{"TORVEN.EXE", kTitlePrompt},
                              {"RIDAR.EXE", kMenuPrompt},
                              {"QUILLET.EXE", "Your Selection?"},
                              {"QUILTOR.EXE", "Press <P> to Print"}};
  for (const Program& p : programs) {
    if (!std::filesystem::exists(e2e::built_programs_dir() / p.file)) continue;
    e2e::SessionOptions options;
    options.program = p.file;
    PtySession s(options);
    s.wait_for_screen_contains(p.ready);
    std::printf("%s peak memory at its first prompt: %ld kB\n", p.file,
                proc_value(s.pid(), "status", "VmHWM:"));
    if (std::string_view(p.file) == "TORVEN.EXE") {
      const double before = cpu_seconds(s.pid());
      std::this_thread::sleep_for(std::chrono::seconds(seconds));
      std::printf("TORVEN CPU while waiting %d s at the prompt: %.3f s\n", seconds,
                  cpu_seconds(s.pid()) - before);
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  const int seconds = argc > 1 ? std::atoi(argv[1]) : 10;
  hand_overs();
  screens();
  printing();
  waiting_and_memory(seconds);
}
