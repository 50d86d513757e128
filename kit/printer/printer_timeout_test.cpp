// OVENCRAFT_PRINTER_TIMEOUT: the values that give a timeout, and those that are
// refused, with the line that refuses them.
#include "kit/printer/printer_timeout.h"

#include <gtest/gtest.h>

namespace kit {
namespace {

using std::chrono::milliseconds;

// Feeds a table of values to printer_timeout_from and checks that printer_timeout_refusal agrees,
// giving a line exactly when there is no timeout. Accepted values cover surrounding blanks,
// exponents, both limits and rounding up: 0.1001 seconds is 100.1 ms and becomes 101. Refused ones
// fail at different steps: "+5" and "0x10" before strtod, "1e" and "5-" because strtod stops short
// of the end, "1e999" at the range check.
TEST(PrinterTimeout, SecondsFromATenthToADayOrRefused) {
  const std::pair<const char*, std::optional<milliseconds>> cases[] = {
      {nullptr, milliseconds{30'000}},
      {"", milliseconds{30'000}},
      {"5", milliseconds{5'000}},
      {"0.5", milliseconds{500}},
      {" 0.3 ", milliseconds{300}},
      {"\t2\t", milliseconds{2'000}},
      {".25", milliseconds{250}},
      {"0.1", milliseconds{100}},
      {"0.1001", milliseconds{101}},
      {"1e3", milliseconds{1'000'000}},
      {"1E-1", milliseconds{100}},
      {"86400", milliseconds{86'400'000}},
      {"8.64e4", milliseconds{86'400'000}},
      {"abc", std::nullopt},
      {"ten", std::nullopt},
      {" ", std::nullopt},
      {"-1", std::nullopt},
      {"+5", std::nullopt},
      {"0", std::nullopt},
      {"0.0", std::nullopt},
      {"0.09", std::nullopt},
      {"0.0001", std::nullopt},
      {"1e-310", std::nullopt},
      {"86400.001", std::nullopt},
      {"nan", std::nullopt},
      {"inf", std::nullopt},
      {"infinity", std::nullopt},
      {"1e999", std::nullopt},
      {"99999999999999999999", std::nullopt},
      {"0x10", std::nullopt},
      {"0,5", std::nullopt},
      {"2s", std::nullopt},
      {"1e", std::nullopt},
      {"5-", std::nullopt},
      {"1 2", std::nullopt},
      {".", std::nullopt},
  };
  for (const auto& [value, timeout] : cases) {
    // The null pointer stands for an unset variable and needs a name in the failure message.
    const char* shown = value ? value : "unset";
    EXPECT_EQ(printer_timeout_from(value), timeout) << shown;
    EXPECT_EQ(printer_timeout_refusal(value).has_value(), !timeout) << shown;
  }
}

TEST(PrinterTimeout, TheRefusalNamesTheVariableAndItsValue) {
  EXPECT_EQ(printer_timeout_refusal("abc"),
            "OVENCRAFT_PRINTER_TIMEOUT is 'abc', not a number of seconds from 0.1 to 86400");
  // The escape byte is below 32 and is shown as '?', while the printable characters after it stay.
  EXPECT_EQ(printer_timeout_refusal("\x1b[2J"),
            "OVENCRAFT_PRINTER_TIMEOUT is '?[2J', not a number of seconds from 0.1 to 86400");
}

}  // namespace
}  // namespace kit
