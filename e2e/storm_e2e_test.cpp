// The storm: the whole suite driven through the pseudo-terminal by a long,
// seeded random stream of keys, printing to a file. Most keys are what a user
// would type at the screen the storm sees (a number in the menu's range, P or
// A at a paper notice, a key at a recipe screen), so that it walks every
// program, hand-over and print run; the rest are hostile. Whatever it types,
// the suite must not crash or hang, must show only what the programs draw (no
// stray escape fragments), must leave row 25 alone but for the fatal error
// screen, must print every completed printout exactly as a clean run prints
// it, and must give the terminal back as it was. The terminal does not echo,
// as after `stty -echo`: keys typed after the suite has ended stay off the
// screen, which then holds only what the suite drew.
//
// OVENCRAFT_STORM_SEED and OVENCRAFT_STORM_KEYS choose the stream (a failing
// seed is printed so it can be replayed); CI runs a short storm, long enough
// to reach every program, hand-over and print run a few times.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <map>
#include <optional>
#include <random>
#include <sstream>

#include "testing/pty_session.h"
#include "testing/suite_texts.h"

namespace e2e {
namespace {

constexpr std::string_view kRow25 = "== row 25 belongs to the user ==";
constexpr const char* kPaper = "paper.txt";
constexpr unsigned long kCiKeys = 1200;
constexpr int kLeastVisits = 3;  // of each program, hand-over and print run in the CI storm
constexpr std::string_view kPrintPrompt = "Your Selection?";
constexpr std::string_view kAnswerPrompt = "Press <P> to Print or <A> to Abort ?";
constexpr std::string_view kRecipeEnd = "Press a key to continue...";
constexpr std::string_view kWindowGivenUp = "\x1b[r";  // the whole terminal scrolls again

unsigned long setting(const char* name, unsigned long fallback) {
  const char* value = std::getenv(name);
  return value && *value ? std::strtoul(value, nullptr, 10) : fallback;
}

std::string read_file(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), {});
}

// Where the suite stands, as the storm sees it from the row of the cursor.
enum class Place {
  title_menu,
  recipe_menu,  // a category's or the cakes' menu
  print_menu,
  paper_notice,
  recipe_screen,
  hit_any_key,  // the fatal error screen or the break
  elsewhere,    // drawing, printing, handing over, or ended
};

struct Sight {
  Place place = Place::elsewhere;
  int last_entry = 0;  // of a menu
};

// The highest entry number "N) " on the screen.
int last_entry_on(const PtySession& s) {
  int last = 0;
  for (int row = 1; row <= 24; ++row) {
    const std::string text = s.row(row);
    for (auto at = text.find(") "); at != std::string::npos; at = text.find(") ", at + 1)) {
      std::size_t digits = at;
      while (digits > 0 && std::isdigit(static_cast<unsigned char>(text[digits - 1]))) --digits;
      if (digits < at) last = std::max(last, std::stoi(text.substr(digits, at - digits)));
    }
  }
  return last;
}

Sight look_at(const PtySession& s) {
  if (!s.running()) return {};
  if (s.screen_contains(kHitAnyKey) || s.screen_contains("*Break*")) return {Place::hit_any_key};
  const std::string at_cursor = s.row(s.cursor().row);
  if (at_cursor.starts_with(kTitlePrompt)) return {Place::title_menu, 8};
  if (at_cursor.starts_with(kMenuPrompt)) return {Place::recipe_menu, last_entry_on(s)};
  if (at_cursor.starts_with(kPrintPrompt)) return {Place::print_menu, 7};
  if (at_cursor.find(kAnswerPrompt) != std::string::npos) return {Place::paper_notice};
  if (s.screen_contains(kRecipeEnd)) return {Place::recipe_screen};
  return {};
}

// One key, or a paste or a malformed sequence, as a terminal would send it.
class KeyStorm {
 public:
  explicit KeyStorm(unsigned long seed) : random_(seed) {}

  // What a user would type at the place seen, most of the time; a hostile key otherwise.
  std::string next(const Sight& sight) {
    if (sight.place == Place::elsewhere || roll(100) < 25) return hostile();
    switch (sight.place) {
      case Place::title_menu:
        return entry(pick_weighted(
            {{"1", 9}, {"2", 9}, {"3", 9}, {"4", 9}, {"6", 9}, {"5", 22}, {"7", 28}, {"8", 5}}));
      case Place::print_menu:
        return entry(pick_weighted(
            {{"1", 11}, {"2", 11}, {"3", 11}, {"4", 11}, {"6", 11}, {"5", 25}, {"7", 20}}));
      case Place::recipe_menu:
        if (sight.last_entry < 2) return hostile();
        // The last entry leaves the menu; the others show a recipe.
        return entry(
            std::to_string(roll(100) < 40 ? sight.last_entry : 1 + roll(sight.last_entry - 1)));
      case Place::paper_notice:
        return entry(pick_weighted({{"P", 50}, {"p", 10}, {"A", 25}, {"a", 5}, {"", 10}}));
      case Place::recipe_screen:
        return pick_of(kAnyKeys);
      case Place::hit_any_key:
        return "z";
      case Place::elsewhere:
        break;
    }
    return hostile();
  }

  std::string hostile() {
    const int pick = roll(100);
    if (pick < 30) return std::string(1, "12345678901234567.-"[roll(19)]);
    if (pick < 60) return "\r";
    if (pick < 66) return std::string(1, "abcdefghijklmnopqrstuvwxyzPpAaXQ ,\""[roll(35)]);
    if (pick < 69)
      return std::string(1,
                         "\x01\x02\x04\x05\x06\x07\x0b\x0c\x0e\x0f\x10\x11\x13\x16\x1a"[roll(15)]);
    if (pick < 70) return roll(4) == 0 ? "\x03" : "\r";  // CTRL+C, which ends the suite
    if (pick < 76) return pick_of(kFunctionKeys);
    if (pick < 83) return pick_of(kEditingKeys);
    if (pick < 86) return "\x1b";
    if (pick < 87) return paste();
    if (pick < 91) return pick_of(kMalformed);
    if (pick < 94) return pick_of(kOdd);
    if (pick < 96) return pick_of(kWideCharacters);
    return "\x7f";
  }

 private:
  static constexpr const char* kAnyKeys[] = {"x", "\r", " ", "q", "\x1bOP", "\x1b[B"};
  static constexpr const char* kFunctionKeys[] = {
      "\x1bOP",     "\x1bOQ",     "\x1bOR",   "\x1bOS",   "\x1b[15~",
      "\x1b[17~",   "\x1b[21~",   "\x1b[23~", "\x1b[24~", "\x1b[1;2P",
      "\x1b[15;5~", "\x1b[24;3~", "\x1b[[A",  "\x1b[11~", "\x1bO5P"};
  static constexpr const char* kEditingKeys[] = {"\x1b[A",
                                                 "\x1b[B",
                                                 "\x1b[C",
                                                 "\x1b[D",
                                                 "\x1bOA",
                                                 "\x1bOD",
                                                 "\x1b[H",
                                                 "\x1b[F",
                                                 "\x1b[1~",
                                                 "\x1b[4~",
                                                 "\x1b[2~",
                                                 "\x1b[3~",
                                                 "\x1b[5~",
                                                 "\x1b[6~",
                                                 "\x1b[1;5D",
                                                 "\x1b[1;5C",
                                                 "\x1b[1;5F",
                                                 "\x1b[Z",
                                                 "\x1bq",
                                                 ("\x1b"
                                                  "1"),
                                                 "\x1bOd",
                                                 "\x1b[8^"};
  static constexpr const char* kMalformed[] = {"\x1b[99~",
                                               "\x1b[1;9Q",
                                               "\x1b[?1049h",
                                               "\x1b[200~",
                                               "\x1b[12;",
                                               "\x1b[",
                                               "\x1bO",
                                               "\x1b[1;5",
                                               "\x1b[\x1b[A",
                                               "\x1b[M !!",
                                               "\x1b]0;title\x07",
                                               "\x1b[9999999999999999999~",
                                               "\x1bP>|xterm(390)\x1b\\",
                                               "\x1b[?1;2;3;4;5;6;7;8;9;10;11;12;13;14;15c"};
  static constexpr const char* kOdd[] = {" ", "\t", "\x08", "\n", "\x1b\x1b", "\x00"};
  static constexpr const char* kWideCharacters[] = {"\xc3\xa9", "\xe2\x82\xac", "\xf0\x9f\x8d\xb0",
                                                    "\xff", "\xc3"};

  int roll(int n) { return static_cast<int>(random_() % static_cast<unsigned>(n)); }
  std::string pick_weighted(std::initializer_list<std::pair<const char*, int>> choices) {
    int total = 0;
    for (const auto& choice : choices) total += choice.second;
    int pick = roll(total);
    for (const auto& [text, weight] : choices) {
      if (pick < weight) return text;
      pick -= weight;
    }
    return "";
  }
  // An entry typed over whatever stands in the entry field: HOME and CTRL+END clear it first.
  static std::string entry(const std::string& typed) {
    return std::string(keys::HOME) + std::string(keys::CTRL_END) + typed + std::string(keys::ENTER);
  }
  template <std::size_t N>
  std::string pick_of(const char* const (&list)[N]) {
    const char* key = list[roll(N)];
    return key[0] == '\0' ? std::string(1, '\0') : std::string(key);
  }
  std::string paste() {
    std::string text(static_cast<std::size_t>(256 + roll(100)), ' ');
    for (char& c : text) c = "0123456789abcxyz"[roll(16)];
    return text;
  }

  std::mt19937_64 random_;
};

// The printout of each category in a clean run, to compare the storm's with.
std::vector<std::string> reference_printouts() {
  std::vector<std::string> printouts;
  SessionOptions options;
  options.program = "QUILLET.EXE";
  options.env["OVENCRAFT_PRINTER"] = kPaper;
  PtySession s(options);
  EXPECT_TRUE(s.wait_for_screen_contains("Your Selection?"));
  std::size_t printed = 0;
  for (const char* entry : {"1", "2", "3", "4", "6", "5"}) {
    enter(s, entry);
    EXPECT_TRUE(s.wait_for_screen_contains("Press <P> to Print or <A> to Abort"));
    enter(s, "P");
    EXPECT_TRUE(s.wait_for([&] { return s.row(20).starts_with("Your Selection?"); }));
    const std::string paper = read_file(s.run_dir() / kPaper);
    printouts.push_back(paper.substr(printed));
    printed = paper.size();
  }
  return printouts;
}

// How often each reference printout stands on the paper, when it holds nothing
// but whole printouts one after another; none otherwise.
std::optional<std::vector<int>> whole_printouts(std::string_view paper,
                                                const std::vector<std::string>& references) {
  std::vector<int> counts(references.size(), 0);
  while (!paper.empty()) {
    std::size_t matched = 0;
    while (matched < references.size() && !paper.starts_with(references[matched])) ++matched;
    if (matched == references.size()) return std::nullopt;
    paper.remove_prefix(references[matched].size());
    ++counts[matched];
  }
  return counts;
}

// The program the session runs now ("RIDAR"), from the name it was started by.
std::string running_program(const PtySession& s) {
  std::string name = read_file("/proc/" + std::to_string(s.pid()) + "/comm");
  name = name.substr(0, name.find_first_of(".\n"));
  return name;
}

// How often the storm reached each program, hand-over and print run.
struct Coverage {
  std::map<std::string, int> programs;
  std::map<std::string, int> hand_overs;  // "TORVEN to RIDAR"
  std::map<std::string, int> print_runs;

  void arrive(const std::string& from, const std::string& program) {
    ++programs[program];
    if (!from.empty()) ++hand_overs[from + " to " + program];
  }
  void print(std::ostream& out) const {
    for (const auto* counts : {&programs, &hand_overs, &print_runs}) {
      for (const auto& [name, count] : *counts) out << " " << name << ": " << count << ";";
    }
  }
};

// The print runs in the order reference_printouts() makes them.
constexpr const char* kPrintRuns[] = {"Snacks", "Fudge and Candy", "Muffins", "Cookies", "Pies",
                                      "Cakes"};
constexpr const char* kPrograms[] = {"TORVEN", "RIDAR", "QUILLET", "QUILTOR"};
constexpr const char* kHandOvers[] = {"TORVEN to RIDAR",   "TORVEN to QUILLET",
                                      "RIDAR to TORVEN",   "QUILLET to QUILTOR",
                                      "QUILLET to TORVEN", "QUILTOR to QUILLET"};

class Storm : public ::testing::Test {
 protected:
  void SetUp() override {
    seed_ = setting("OVENCRAFT_STORM_SEED", 20261218);
    keys_left_ = setting("OVENCRAFT_STORM_KEYS", kCiKeys);
    std::cout << "storm: seed " << seed_ << ", " << keys_left_ << " keys (replay with "
              << "OVENCRAFT_STORM_SEED=" << seed_ << " OVENCRAFT_STORM_KEYS=" << keys_left_
              << ")\n";
  }
  unsigned long seed_ = 0;
  unsigned long keys_left_ = 0;
};

// Ends a session from whatever screen it stands at, as a user would.
void end_session(PtySession& s) {
  for (int attempt = 0; attempt < 6 && s.running(); ++attempt) {
    s.type("x");  // leaves a recipe screen, or ends a fatal error screen
    s.wait_quiet(std::chrono::milliseconds(60));
    s.type("\x1b");  // a lone ESC clears whatever entry is half typed
    s.wait_quiet(std::chrono::milliseconds(80));
    s.type("\x03");  // CTRL+C in an entry: "*Break*"
    s.wait_quiet(std::chrono::milliseconds(400));
    s.type("z");
    s.wait_exit(std::chrono::milliseconds(1500));
  }
}

// Until nothing has come for `quiet`; a program that has ended has nothing more to draw.
testing::AssertionResult quiet_for(PtySession& s, Millis quiet) {
  testing::AssertionResult settled = s.wait_quiet(quiet, std::chrono::seconds(5));
  return settled || !s.running() ? testing::AssertionSuccess() : settled;
}

// After a key: until the suite is quiet and, when it stood at a place the storm
// knows before the key, until it waits at one again (a hand-over or a print run
// may take a while).
testing::AssertionResult settle_after(PtySession& s, std::string_view key, Place before) {
  const auto quiet = std::chrono::milliseconds(key == "\x1b" ? 80 : 12);
  if (auto settled = quiet_for(s, quiet); !settled) return settled;
  if (before == Place::elsewhere) return testing::AssertionSuccess();
  for (int wait = 0; wait < 100 && s.running() && look_at(s).place == Place::elsewhere; ++wait) {
    if (auto settled = quiet_for(s, quiet); !settled) return settled;
  }
  return testing::AssertionSuccess();
}

TEST_F(Storm, TheSuiteHoldsUnderAStormOfKeys) {
  for (const char* name : {"TORVEN.EXE", "RIDAR.EXE", "QUILLET.EXE", "QUILTOR.EXE"}) {
    ASSERT_TRUE(std::filesystem::exists(built_programs_dir() / name)) << name << " is not built";
  }
  KeyStorm storm(seed_);
  const std::vector<std::string> references = reference_printouts();
  const bool ci_storm = keys_left_ >= kCiKeys;
  int session_count = 0;
  Coverage coverage;
  while (keys_left_ > 0) {
    SessionOptions options;
    options.env["OVENCRAFT_PRINTER"] = kPaper;
    options.env["OVENCRAFT_PRINTER_TIMEOUT"] = "5";
    options.preload = "\x1b[25;1H" + std::string(kRow25) + "\x1b[1;1H";
    options.echo = Echo::Off;
    PtySession s(options);
    ++session_count;
    ASSERT_TRUE(s.wait_for_text(21, kTitlePrompt)) << "seed " << seed_;
    std::string program = "TORVEN";
    coverage.arrive("", program);
    while (keys_left_ > 0 && s.running()) {
      const Sight sight = look_at(s);
      if (sight.place == Place::hit_any_key) {
        // Past the pause that throws type-ahead away; a key typed before may end it meanwhile.
        s.wait_quiet(std::chrono::milliseconds(350));
        if (!s.running()) break;
      }
      const std::string key = storm.next(sight);
      --keys_left_;
      s.type(key);
      ASSERT_TRUE(settle_after(s, key, sight.place))
          << "seed " << seed_ << ": the suite kept drawing after a key";
      if (s.running()) {
        if (const std::string now = running_program(s); !now.empty() && now != program) {
          coverage.arrive(program, now);
          program = now;
        }
      }
      for (int row = 1; row <= 25; ++row) {
        const std::string text = s.row(row);
        ASSERT_EQ(text.find_first_of("\x1b[]~^"), std::string::npos)
            << "seed " << seed_ << ": a stray fragment on row " << row << "\n"
            << s.screen_dump();
      }
      // Row 25 is the user's while the suite holds its text window; once it has
      // given the window up (the fatal error screen and the break write at the
      // terminal's own cursor) the terminal may scroll it, even before the first
      // of those lines has come whole.
      if (s.output().find(kWindowGivenUp) == std::string::npos) {
        ASSERT_EQ(s.row(25), kRow25) << "seed " << seed_ << "\n" << s.screen_dump();
      }
      ASSERT_FALSE(s.screen_contains("File not found")) << "seed " << seed_ << "\n"
                                                        << s.screen_dump();
    }
    if (s.running()) end_session(s);
    ASSERT_TRUE(s.exited_with(0, std::chrono::seconds(3)))
        << "seed " << seed_ << ": the suite hung";
    EXPECT_EQ(termios_difference(s.termios_at_start(), s.termios_now()), "") << "seed " << seed_;
    EXPECT_FALSE(s.alt_screen_seen());
    if (!references.empty()) {
      const auto printed = whole_printouts(read_file(s.run_dir() / kPaper), references);
      EXPECT_TRUE(printed) << "seed " << seed_ << ": a printout differs from the clean run's";
      for (std::size_t i = 0; printed && i < printed->size(); ++i) {
        coverage.print_runs[kPrintRuns[i]] += (*printed)[i];
      }
    }
  }
  std::cout << "storm: " << session_count << " sessions of the suite; reached";
  coverage.print(std::cout);
  std::cout << "\n";
  if (!ci_storm) return;
  for (const char* name : kPrograms) EXPECT_GE(coverage.programs[name], kLeastVisits) << name;
  for (const char* name : kHandOvers) EXPECT_GE(coverage.hand_overs[name], kLeastVisits) << name;
  for (const char* name : kPrintRuns) EXPECT_GE(coverage.print_runs[name], kLeastVisits) << name;
}

}  // namespace
}  // namespace e2e
