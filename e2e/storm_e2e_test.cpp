// The storm: the whole suite driven through the pseudo-terminal by a long,
// seeded random stream of keys, across every program and hand-over, printing
// to a file. Whatever it types, the suite must not crash or hang, must show
// only what the programs draw (no stray escape fragments), must leave row 25
// alone but for the fatal error screen, must print every completed printout
// exactly as a clean run prints it, and must give the terminal back as it was.
//
// OVENCRAFT_STORM_SEED and OVENCRAFT_STORM_KEYS choose the stream (a failing
// seed is printed so it can be replayed); CI runs a short storm.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <random>
#include <sstream>

#include "e2e/pty_session.h"
#include "e2e/suite_texts.h"

namespace e2e {
namespace {

constexpr std::string_view kRow25 = "== row 25 belongs to the user ==";
constexpr const char* kPaper = "paper.txt";
const bool kPrintProgramsBuilt = std::filesystem::exists(built_programs_dir() / "QUILLET.EXE") &&
                                 std::filesystem::exists(built_programs_dir() / "QUILTOR.EXE");

unsigned long setting(const char* name, unsigned long fallback) {
  const char* value = std::getenv(name);
  return value && *value ? std::strtoul(value, nullptr, 10) : fallback;
}

std::string read_file(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), {});
}

// One key, or a paste or a malformed sequence, as a terminal would send it.
class KeyStorm {
 public:
  explicit KeyStorm(unsigned long seed) : random_(seed) {}

  std::string next() {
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
                                                 "\x1b"
                                                 "1",
                                                 "\x1bOd",
                                                 "\x1b[8^"};
  static constexpr const char* kMalformed[] = {
      "\x1b[99~",  "\x1b[1;9Q",        "\x1b[?1049h",
      "\x1b[200~", "\x1b[12;",         "\x1b[",
      "\x1bO",     "\x1b[1;5",         "\x1b[\x1b[A",
      "\x1b[M !!", "\x1b]0;title\x07", "\x1b[9999999999999999999~"};
  static constexpr const char* kOdd[] = {" ", "\t", "\x08", "\n", "\x1b\x1b", "\x00"};
  static constexpr const char* kWideCharacters[] = {"\xc3\xa9", "\xe2\x82\xac", "\xf0\x9f\x8d\xb0",
                                                    "\xff", "\xc3"};

  int roll(int n) { return static_cast<int>(random_() % static_cast<unsigned>(n)); }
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
  if (!kPrintProgramsBuilt) return printouts;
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

// Whether the paper holds only whole printouts of the references, one after another.
bool only_whole_printouts(std::string_view paper, const std::vector<std::string>& references) {
  while (!paper.empty()) {
    bool matched = false;
    for (const std::string& r : references) {
      if (paper.starts_with(r)) {
        paper.remove_prefix(r.size());
        matched = true;
        break;
      }
    }
    if (!matched) return false;
  }
  return true;
}

class Storm : public ::testing::Test {
 protected:
  void SetUp() override {
    seed_ = setting("OVENCRAFT_STORM_SEED", 20261218);
    keys_left_ = setting("OVENCRAFT_STORM_KEYS", 1500);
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

TEST_F(Storm, TheSuiteHoldsUnderAStormOfKeys) {
  KeyStorm storm(seed_);
  const std::vector<std::string> references = reference_printouts();
  int session_count = 0;
  std::map<std::string, int> reached;  // how often the storm got to each program's screens
  const std::pair<const char*, const char*> landmarks[] = {
      {"the cake menu", "RIDAR and FROSTING"},
      {"the print menu", "Your Selection?"},
      {"a category printout", "Printing "},
      {"the cake printout", "Printing Cake Recipes"},
      {"a recipe screen", "Press a key to continue..."},
      {"the exit screen", "Thank You for trying"},
      {"the break", "*Break*"}};
  while (keys_left_ > 0) {
    SessionOptions options;
    options.env["OVENCRAFT_PRINTER"] = kPaper;
    options.env["OVENCRAFT_PRINTER_TIMEOUT"] = "5";
    options.preload = "\x1b[25;1H" + std::string(kRow25) + "\x1b[1;1H";
    PtySession s(options);
    ++session_count;
    ASSERT_TRUE(s.wait_for_text(21, kTitlePrompt)) << "seed " << seed_;
    bool fatal_screen = false;
    while (keys_left_ > 0 && s.running()) {
      const std::string key = storm.next();
      --keys_left_;
      s.type(key);
      ASSERT_TRUE(
          s.wait_quiet(std::chrono::milliseconds(key == "\x1b" ? 80 : 12), std::chrono::seconds(5)))
          << "seed " << seed_ << ": the suite kept drawing after a key";
      // The fatal error screen's lines may be seen before its last one has come.
      fatal_screen = fatal_screen || s.screen_contains(kHitAnyKey) ||
                     s.screen_contains(" in module ") || s.screen_contains("*Break*");
      for (int row = 1; row <= 25; ++row) {
        const std::string text = s.row(row);
        ASSERT_EQ(text.find_first_of("\x1b[]~^"), std::string::npos)
            << "seed " << seed_ << ": a stray fragment on row " << row << "\n"
            << s.screen_dump();
      }
      if (!fatal_screen) {
        ASSERT_EQ(s.row(25), kRow25) << "seed " << seed_ << "\n" << s.screen_dump();
      }
      if (kPrintProgramsBuilt) {
        ASSERT_FALSE(s.screen_contains("File not found")) << "seed " << seed_ << "\n"
                                                          << s.screen_dump();
      }
    }
    for (const auto& [name, text] : landmarks) {
      if (s.output().find(text) != std::string::npos) ++reached[name];
    }
    if (s.running()) end_session(s);
    ASSERT_TRUE(s.exited_with(0, std::chrono::seconds(3)))
        << "seed " << seed_ << ": the suite hung";
    EXPECT_EQ(termios_difference(s.termios_at_start(), s.termios_now()), "") << "seed " << seed_;
    EXPECT_FALSE(s.alt_screen_seen());
    if (!references.empty()) {
      EXPECT_TRUE(only_whole_printouts(read_file(s.run_dir() / kPaper), references))
          << "seed " << seed_ << ": a printout differs from the clean run's";
    }
  }
  std::cout << "storm: " << session_count << " sessions of the suite; sessions that reached";
  for (const auto& [name, count] : reached) std::cout << " " << name << ": " << count << ";";
  std::cout << "\n";
}

}  // namespace
}  // namespace e2e
