// Timing the first screens, the hand-overs and the first key's echo against
// their floors, in turn.
#include "bench/start_up.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "bench/terminal_run.h"
#include "testing/launch.h"
#include "testing/run_folder.h"

namespace bench {

namespace {

namespace fs = std::filesystem;

// Learns from an untimed run which bytes a program sends, then times the program and its floor
// until the same number of bytes has arrived. The learnt bytes serve twice: as the floor's
// arguments and as the finishing line in time_run, so learn has to come before the timed rounds.
// Each round runs every measure once, the program and then its floor, so that slow changes in the
// machine's speed fall on both. A failed step ends the process through give_up.
constexpr int kRounds = 61;
// Silence this long counts as the end of an output whose length is not yet known. Only learn waits
// for it, so it adds nothing to a measured time.
constexpr int kQuietMs = 300;
constexpr int kSettleMs = 10;
constexpr const char* kFloorName = "screen_floor";

const std::vector<std::string> kPrograms = {"TORVEN.EXE", "RIDAR.EXE", "QUILLET.EXE",
                                            "QUILTOR.EXE"};

std::vector<std::string> program_environment() {
  return e2e::child_environment("xterm-256color", {{"OVENCRAFT_PRINTER", "paper.txt"}},
                                {"OVENCRAFT_USER_TERMINAL"});
}

[[noreturn]] void give_up(const std::string& why) {
  std::fprintf(stderr, "benchmark: %s\n", why.c_str());
  std::exit(1);
}

// A pause before every timed step, as between a person's keys, so that each
// starts alike, with the machine as quiet as it gets.
void settle() {
  std::this_thread::sleep_for(std::chrono::milliseconds(kSettleMs));
}

// Takes a copy because sorting reorders it. The samples must not be empty; with 61 of them index
// 30 is the true middle, with 30 on either side.
double median(std::vector<double> samples) {
  std::sort(samples.begin(), samples.end());
  return samples[samples.size() / 2];
}

// What a program sends, learnt from one run: its first screen, the echo of
// `key` typed at its prompt, and what ENTER then brings.
struct Learnt {
  std::string screen;
  std::string echo;
  std::string after_enter;
};

Learnt learn(const fs::path& folder, const std::string& program, const std::string& key) {
  TerminalRun run(DriverOutput::cooked, program_environment());
  run.start(folder, {program});
  run.until_quiet(kQuietMs);
  Learnt learnt;
  learnt.screen = run.received();
  if (learnt.screen.empty()) give_up(program + " drew nothing");
  // The echo's length is unknown here, so this waits for one byte more than the screen: 901 after
  // a screen of 900. Going straight to until_quiet could take a slow answer for silence.
  run.type_until_bytes(key, learnt.screen.size() + 1);
  run.until_quiet(kQuietMs);
  learnt.echo = run.received().substr(learnt.screen.size());
  // received() holds the whole run, so each part is cut out from the size reached before its key
  // was typed.
  const std::size_t before_enter = run.received().size();
  run.type_until_bytes("\r", before_enter + 1);
  run.until_quiet(kQuietMs);
  learnt.after_enter = run.received().substr(before_enter);
  return learnt;
}

// One run of a program or its floor, timed as `part` says.
enum class Part { first_screen, first_echo, hand_over };

struct Timed {
  double ms = 0;
  long peak_kb = -1;
};

// Plays the run from its start up to `part` and returns there. Each step overwrites ms, so only
// the last one is reported; the earlier steps just bring the program to the right prompt.
Timed time_run(const fs::path& folder, const std::vector<std::string>& argv, const Learnt& bytes,
               const std::string& key, Part part) {
  TerminalRun run(DriverOutput::cooked, program_environment());
  settle();
  run.start(folder, argv);
  Timed timed;
  timed.ms = run.until_bytes(bytes.screen.size());
  // until_bytes may return with more bytes than asked for, so comparing the whole text catches
  // surplus output as well as changed output.
  if (run.received() != bytes.screen) give_up(argv.front() + " drew its first screen differently");
  // Read before any key is typed, while the process still exists: `run` kills it only when it goes
  // out of scope.
  timed.peak_kb = peak_memory_kb(run.pid());
  if (part == Part::first_screen) return timed;
  settle();
  // The targets count from the start of the run. With a screen of 900 bytes, an echo of 3 and 1200
  // after ENTER, the waits end at 903 and then at 2103.
  std::size_t until = bytes.screen.size() + bytes.echo.size();
  timed.ms = run.type_until_bytes(key, until);
  if (part == Part::first_echo) return timed;
  settle();
  until += bytes.after_enter.size();
  timed.ms = run.type_until_bytes("\r", until);
  if (run.received().substr(until - bytes.after_enter.size()) != bytes.after_enter) {
    give_up(argv.front() + " handed over differently");
  }
  return timed;
}

// One thing timed against its floor.
struct Measure {
  std::string what;
  std::string program;
  Learnt bytes;
  std::string key;
  Part part;
  std::vector<double> program_ms = {};
  std::vector<double> floor_ms = {};
  long peak_kb = 0;
};

// The learnt bytes have already been through the terminal's output processing. The floor turns
// OPOST off, so they arrive unchanged and in the same number. For a hand-over the floor runs
// argv[0] again, which works with the bare name because its current folder is the run folder.
std::vector<std::string> floor_argv(const Measure& m) {
  switch (m.part) {
    case Part::first_screen:
      return {kFloorName, m.bytes.screen};
    case Part::first_echo:
      return {kFloorName, m.bytes.screen, m.bytes.echo};
    case Part::hand_over:
      return {kFloorName, m.bytes.screen, m.bytes.echo, m.bytes.after_enter};
  }
  std::abort();
}

void report(const std::vector<Measure>& measures) {
  std::printf("start-up on an 80x25 pseudo-terminal, medians of %d runs in turn with the floor\n",
              kRounds);
  std::printf("(a C program that sets the terminal raw, writes the same bytes in one write\n");
  std::printf("and waits for a key; for a hand-over it starts itself anew after the ENTER):\n");
  for (const Measure& m : measures) {
    const double program = median(m.program_ms);
    const double floor = median(m.floor_ms);
    std::printf("  %-58s %6.3f ms, floor %6.3f ms: %.2fx\n", m.what.c_str(), program, floor,
                program / floor);
  }
}

}  // namespace

void start_up(const fs::path& programs, const fs::path& floor) {
  e2e::RunFolder folder;
  std::string error = folder.place(programs, kPrograms, e2e::Placement::Copy);
  // The floor is looked up as kFloorName beside the given path, so the file must bear that name.
  // An error from the first placement is kept, not overwritten.
  if (error.empty()) error = folder.place(floor.parent_path(), {kFloorName}, e2e::Placement::Copy);
  if (!error.empty()) give_up(error);
  const fs::path& here = folder.path();

  // The first measures must stay in the order of kPrograms: the memory report below pairs
  // measures[i] with kPrograms[i], and the last line takes the front one for the title screen.
  std::vector<Measure> measures;
  const char* screens[] = {"TORVEN's title screen", "RIDAR's cake menu", "QUILLET's print menu",
                           "QUILTOR's paper notice"};
  for (std::size_t i = 0; i < kPrograms.size(); ++i) {
    // QUILTOR answers a key with its print run, so its key is only learnt, not typed.
    measures.push_back({std::string(screens[i]) + ", from the start to its last byte", kPrograms[i],
                        learn(here, kPrograms[i], "A"), "", Part::first_screen});
  }
  measures.push_back({"hand-over TORVEN to RIDAR, ENTER to the cake menu's last byte", "TORVEN.EXE",
                      learn(here, "TORVEN.EXE", "5"), "5", Part::hand_over});
  measures.push_back({"hand-over TORVEN to QUILLET, ENTER to the print menu's last byte",
                      "TORVEN.EXE", learn(here, "TORVEN.EXE", "7"), "7", Part::hand_over});
  measures.push_back({"the first key's echo on the title screen, 10 ms after it", "TORVEN.EXE",
                      learn(here, "TORVEN.EXE", "1"), "1", Part::first_echo});

  for (int round = 0; round < kRounds; ++round) {
    for (Measure& m : measures) {
      const Timed program = time_run(here, {m.program}, m.bytes, m.key, m.part);
      m.program_ms.push_back(program.ms);
      // Memory is the highest value of all rounds, while times are reduced to a median.
      m.peak_kb = std::max(m.peak_kb, program.peak_kb);
      m.floor_ms.push_back(time_run(here, floor_argv(m), m.bytes, m.key, m.part).ms);
    }
  }
  report(measures);
  std::printf("peak memory at the first prompt (VmHWM):");
  for (std::size_t i = 0; i < kPrograms.size(); ++i) {
    std::printf(" %s %ld kB (%.2f MB)%s", kPrograms[i].substr(0, kPrograms[i].find('.')).c_str(),
                measures[i].peak_kb, static_cast<double>(measures[i].peak_kb) / 1024.0,
                i + 1 < kPrograms.size() ? "," : "\n");
  }
  std::printf("the title screen: %zu bytes as the terminal receives them\n",
              measures.front().bytes.screen.size());
}

}  // namespace bench
