// The number and text an entry holds.
#include "kit/console/entry_reading.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

namespace kit {
namespace {

// Runs the number and text readers over tables of entries and compares each result with the
// expected one. Number entries are grouped by verdict: accepted ones also have their value
// checked, refused ones only the verdict. Text entries are compared as optionals, so a refusal
// differs from an empty text.
TEST(ReadNumberEntry, AcceptedForms) {
  struct Case {
    const char* entry;
    // Kept as a float so that the exact comparison below holds: 0.1 as a double would not equal
    // the reading.
    float value;
  };
  const Case cases[] = {
      {"", 0},
      {"   ", 0},
      {"\t", 0},
      {"7", 7},
      {"  7  ", 7},
      {"\t7\t", 7},
      {"-1", -1},
      {"+3", 3},
      {"2.5", 2.5f},
      {"1.0", 1},
      {".5", 0.5f},
      {"5.", 5},
      {"1E1", 10},
      {"1e1", 10},
      {"2.5D1", 25},
      {"1E+2", 100},
      {"1E-1", 0.1f},
      {"&H1F", 31},
      {"&h10", 16},
      {"&O17", 15},
      {"&o7", 7},
      {"0.1", 0.1f},
      {"16777217", 16777216.0f},  // rounded to single
  };
  for (const Case& c : cases) {
    const NumberReading r = read_number_entry(c.entry);
    EXPECT_EQ(r.verdict, NumberVerdict::accepted) << '"' << c.entry << '"';
    EXPECT_EQ(r.value, c.value) << '"' << c.entry << '"';
  }
}

// Whole numbers are read without strtof; they must come out as strtof reads them.
TEST(ReadNumberEntry, WholeNumbersReadAsStrtofReadsThem) {
  // The list covers both sides of the seven-digit limit: 9999999 is added up digit by digit,
  // 12345678 goes through strtof.
  for (const char* entry : {"0", "-0", "+0", "007", "5", "-5", "9999999", "-9999999", "12345678",
                            "16777217", "99999999999999999999"}) {
    const NumberReading r = read_number_entry(entry);
    const float expected = std::strtof(entry, nullptr);
    EXPECT_EQ(r.verdict, NumberVerdict::accepted) << entry;
    EXPECT_EQ(r.value, expected) << entry;
    // -0 and 0 compare equal, so only the sign bit shows that "-0" kept its sign.
    EXPECT_EQ(std::signbit(r.value), std::signbit(expected)) << entry;
  }
}

TEST(ReadNumberEntry, RefusedForms) {
  for (const char* entry : {"abc", "7x", "7,8", "1 2", "-", ".", "&H", "&HG", "&O8", "&X1", "1E5x",
                            "7!", ",", "1..2", "\"7\""}) {
    EXPECT_EQ(read_number_entry(entry).verdict, NumberVerdict::redo) << '"' << entry << '"';
  }
  // The sign does not matter: -1E39 overflows too.
  for (const char* entry : {"1E40", "-1E39", "1D99"}) {
    EXPECT_EQ(read_number_entry(entry).verdict, NumberVerdict::overflow) << entry;
  }
}

TEST(ReadTextEntry, Items) {
  struct Case {
    const char* entry;
    std::optional<std::string> item;
  };
  // Quotes keep commas and blanks, even when left open; a quote behind other text is an ordinary
  // character.
  const Case cases[] = {
      {"p", "p"},
      {"  P  ", "P"},
      {"", ""},
      {"AB", "AB"},
      {"P,A", std::nullopt},
      {"\"P,A\"", "P,A"},
      {"  \"a b\"  ", "a b"},
      {"\"open to the end ", "open to the end "},
      {"\"x\" y", std::nullopt},
      {"a \"b\"", "a \"b\""},
      {",", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(read_text_entry(c.entry), c.item) << c.entry;
}

}  // namespace
}  // namespace kit
