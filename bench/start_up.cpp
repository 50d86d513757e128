// Timing the first screens and the hand-overs against their floors, in turn.
#include "bench/start_up.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "bench/terminal_run.h"
#include "testing/launch.h"
#include "testing/pty_session.h"
#include "testing/run_folder.h"

namespace bench {

namespace {

namespace fs = std::filesystem;

constexpr int kRounds = 61;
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

// A pause before every timed run, so that each starts alike: with the machine
// as quiet as it gets between keys, and with what the last run left behind
// (the rest of a program's start after its screen, a memory keeper) done.
void settle() {
  std::this_thread::sleep_for(std::chrono::milliseconds(kSettleMs));
}

double median(std::vector<double> samples) {
  std::sort(samples.begin(), samples.end());
  return samples[samples.size() / 2];
}

// One thing timed against its floor, with the bytes the floor writes.
struct Measure {
  std::string what;
  std::string bytes;
  std::function<double()> time_program;
  std::vector<double> program_ms;
  std::vector<double> floor_ms;
};

// The bytes a program's first screen sends, from a run left until it is quiet.
std::string first_screen_bytes(const fs::path& folder, const std::string& program) {
  TerminalRun run(DriverOutput::cooked, program_environment());
  run.start(folder, {program});
  run.until_quiet(kQuietMs);
  if (run.received().empty()) give_up(program + " drew nothing");
  return run.received();
}

double time_floor(const fs::path& folder, const std::string& bytes) {
  TerminalRun run(DriverOutput::raw, program_environment());
  settle();
  run.start(folder, {kFloorName, bytes});
  return run.until_bytes(bytes.size());
}

double time_first_screen(const fs::path& folder, const std::string& program,
                         const std::string& bytes, long& peak_kb) {
  TerminalRun run(DriverOutput::cooked, program_environment());
  settle();
  run.start(folder, {program});
  const double ms = run.until_bytes(bytes.size());
  if (run.received() != bytes) give_up(program + " drew its first screen differently");
  peak_kb = std::max(peak_kb, peak_memory_kb(run.pid()));
  return ms;
}

// TORVEN on its title screen, handing over and being handed back to again.
class HandOvers {
 public:
  explicit HandOvers(const fs::path& programs) : session_(options(programs)) {
    if (!session_.wait_quiet(e2e::Millis(kQuietMs))) give_up("TORVEN did not start");
  }

  struct Route {
    std::string entry;       // typed before the ENTER that hands over
    std::string back;        // the keys that bring the title screen back
    std::size_t entry_size;  // bytes of the entry's echo
    std::string screen;      // bytes from the ENTER until the next program's screen
    std::size_t back_size;   // bytes until the title screen is back
  };

  Route learn(const std::string& entry, const std::string& back) {
    Route route{entry, back, 0, "", 0};
    route.entry_size = quiet_after(entry).size();
    route.screen = quiet_after("\r");
    route.back_size = quiet_after(back).size();
    return route;
  }

  double time(const Route& route) {
    keys_then_bytes(route.entry, route.entry_size);
    settle();
    const std::size_t mark = session_.output().size();
    const double started = now_ms();
    keys_then_bytes("\r", route.screen.size());
    const double ms = now_ms() - started;
    if (session_.output().substr(mark) != route.screen) give_up("a hand-over drew differently");
    keys_then_bytes(route.back, route.back_size);
    return ms;
  }

 private:
  static e2e::SessionOptions options(const fs::path& programs) {
    e2e::SessionOptions options;
    options.source_dir = programs;
    options.env["OVENCRAFT_PRINTER"] = "paper.txt";
    options.emulation = e2e::Emulation::Off;
    return options;
  }

  std::string quiet_after(const std::string& keys) {
    const std::size_t mark = session_.output().size();
    session_.type(keys);
    if (!session_.wait_quiet(e2e::Millis(kQuietMs))) give_up("the suite kept drawing");
    return session_.output().substr(mark);
  }

  void keys_then_bytes(const std::string& keys, std::size_t size) {
    const std::size_t until = session_.output().size() + size;
    session_.type(keys);
    if (!session_.wait_for([&] { return session_.output().size() >= until; })) {
      give_up("the hand-over did not come: " + std::to_string(session_.output().size()) + " of " +
              std::to_string(until) + " bytes");
    }
  }

  e2e::PtySession session_;
};

void report(const std::vector<Measure>& measures) {
  std::printf("start-up on an 80x25 pseudo-terminal, medians of %d runs in turn with the floor\n",
              kRounds);
  std::printf("(a C program that writes the same bytes in one write and waits for a key):\n");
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
  if (error.empty()) error = folder.place(floor.parent_path(), {kFloorName}, e2e::Placement::Copy);
  if (!error.empty()) give_up(error);
  const fs::path& here = folder.path();
  reap_orphans_here();

  std::vector<long> peak_kb(kPrograms.size(), 0);
  std::vector<Measure> measures;
  const char* screens[] = {"TORVEN's title screen", "RIDAR's cake menu", "QUILLET's print menu",
                           "QUILTOR's paper notice"};
  for (std::size_t i = 0; i < kPrograms.size(); ++i) {
    const std::string bytes = first_screen_bytes(here, kPrograms[i]);
    measures.push_back(
        {std::string(screens[i]) + ", from the start to its last byte",
         bytes,
         [&, i, bytes] { return time_first_screen(here, kPrograms[i], bytes, peak_kb[i]); },
         {},
         {}});
  }
  HandOvers hand_overs(programs);
  const HandOvers::Route to_ridar = hand_overs.learn("5", "33\r");
  const HandOvers::Route to_quillet = hand_overs.learn("7", "7\r");
  measures.push_back({"hand-over TORVEN to RIDAR, ENTER to the cake menu's last byte",
                      to_ridar.screen,
                      [&] { return hand_overs.time(to_ridar); },
                      {},
                      {}});
  measures.push_back({"hand-over TORVEN to QUILLET, ENTER to the print menu's last byte",
                      to_quillet.screen,
                      [&] { return hand_overs.time(to_quillet); },
                      {},
                      {}});

  for (int round = 0; round < kRounds; ++round) {
    for (Measure& m : measures) {
      m.program_ms.push_back(m.time_program());
      m.floor_ms.push_back(time_floor(here, m.bytes));
    }
  }
  report(measures);
  std::printf("peak memory at the first prompt (VmHWM):");
  for (std::size_t i = 0; i < kPrograms.size(); ++i) {
    std::printf(" %s %ld kB (%.2f MB)%s", kPrograms[i].substr(0, kPrograms[i].find('.')).c_str(),
                peak_kb[i], static_cast<double>(peak_kb[i]) / 1024.0,
                i + 1 < kPrograms.size() ? "," : "\n");
  }
  std::printf("the title screen: %zu bytes as the terminal receives them\n",
              measures.front().bytes.size());
}

}  // namespace bench
