// The settings a hand-over passes on: trusted only by the process that wrote them.
#include "kit/terminal/saved_settings.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <iterator>

namespace kit {
namespace {

termios some_settings() {
  termios settings{};
  settings.c_lflag = ICANON | ECHO | ISIG;
  settings.c_iflag = ICRNL;
  settings.c_cc[VINTR] = 3;
  settings.c_cc[VMIN] = 1;
  return settings;
}

// The settings as the terminal takes them: the flags, the line discipline,
// the control characters and the speeds.
bool same_settings(const termios& a, const termios& b) {
  // The members are compared one by one because any padding bytes between them need not be equal.
  return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_cflag == b.c_cflag &&
         a.c_lflag == b.c_lflag && a.c_line == b.c_line &&
         std::equal(std::begin(a.c_cc), std::end(a.c_cc), std::begin(b.c_cc)) &&
         cfgetispeed(&a) == cfgetispeed(&b) && cfgetospeed(&a) == cfgetospeed(&b);
}

TEST(SavedSettings, OnlyTheProcessThatWroteThemTrustsThem) {
  const ProcessIdentity writer{4242, 987654};
  const std::string text = encode_saved_settings(some_settings(), writer);
  // The text is the id, the start time and the hex digits, parted by colons, so the last colon
  // comes just before the digits.
  const std::string hex = text.substr(text.rfind(':') + 1);
  // Without /proc a process knows its id only.
  const ProcessIdentity id_only{4242, 0};
  // A start time of 0 is what own_process reports when it cannot read the stat line.
  const std::string text_by_id = encode_saved_settings(some_settings(), id_only);
  struct Case {
    const char* what;
    std::string text;
    ProcessIdentity reader;
    bool trusted;
  };
  // The refusals come from different checks. Bare hex and the empty value have no colon, so
  // reading the id fails, and so does the plus sign, which from_chars does not accept. Another id
  // or start time fails the comparison with the reader, and 0 matches only 0. Two digits more or
  // fewer are one byte and break the exact length, while "zz" keeps the length and is caught only
  // by the hex conversion.
  const Case cases[] = {
      {"the writer after its exec", text, writer, true},
      {"another process", text, {4243, 987654}, false},
      {"the same id given to a later process", text, {4242, 987655}, false},
      {"settings bound to no process", hex, writer, false},
      {"an empty value", "", writer, false},
      {"settings cut short", text.substr(0, text.size() - 2), writer, false},
      {"settings with a byte too many", text + "00", writer, false},
      {"settings that are no hex", text.substr(0, text.size() - 2) + "zz", writer, false},
      {"an id with a sign", "+" + text, writer, false},
      {"the writer without /proc after its exec", text_by_id, id_only, true},
      {"bound to an id alone, read where the start time is known", text_by_id, writer, false},
      {"bound to a start time, read where it is not known", text, id_only, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto decoded = decode_saved_settings(c.text, c.reader);
    // The check must stop the test on a mismatch, as the comparison below applies only to settings
    // that were decoded.
    ASSERT_EQ(decoded.has_value(), c.trusted);
    if (decoded) {
      EXPECT_TRUE(same_settings(*decoded, some_settings()));
    }
  }
}

TEST(SavedSettings, TheStartTimeIsFieldTwentyTwoOfTheStatLine) {
  // These are fields 3 to 21, the state letter and 18 numbers, so whatever a case appends starts
  // with field 22.
  const std::string after_name = " S 1 1234 1234 34816 1234 4194304 100 0 0 0 3 1 0 0 20 0 1 0 ";
  struct Case {
    std::string line;
    std::optional<unsigned long long> start_time;
  };
  // The search for the last closing parenthesis gets past those inside the name. Without one there
  // is no place to count from, and "55x6677" is refused because the number must fill its whole
  // field.
  const Case cases[] = {
      {"1234 (TORVEN.EXE)" + after_name + "556677 123 4567\n", 556677},
      // The name may hold blanks and parentheses of its own.
      {"1234 (a) b ) c)" + after_name + "42 0 0", 42},
      {"1234 (TORVEN.EXE)" + after_name, std::nullopt},  // too short
      {"1234 (TORVEN.EXE)" + after_name + "55x6677 0", std::nullopt},
      {"1234 TORVEN.EXE" + after_name + "556677 0", std::nullopt},
      {"", std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(start_time_from_stat(c.line), c.start_time) << c.line;
  }
}

TEST(SavedSettings, TheRunningProcessKnowsItself) {
  const ProcessIdentity own = own_process();
  EXPECT_EQ(own.pid, static_cast<long>(getpid()));
  // This needs a readable /proc, since the start time stays 0 otherwise.
  EXPECT_GT(own.start_time, 0u);
  // Other fields of the stat line may change between two reads, but the id and start time stay
  // fixed while the process lives.
  EXPECT_EQ(own_process(), own);
}

}  // namespace
}  // namespace kit
