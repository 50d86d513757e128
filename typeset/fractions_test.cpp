// The book's fractions as they are set, and what stays as it is.
#include "typeset/fractions.h"

#include <gtest/gtest.h>

namespace typeset {
namespace {

// The longer cases leave text alone for different reasons: 350 has over two digits, 1/2/3 has a
// slash at its end, 13 in 9x13/2 follows a letter, 1/0 has a zero denominator. The accented
// letters show that UTF-8 bytes pass through unchanged.
TEST(Fractions, TheBooksFractionsAreSetAsFractions) {
  const struct {
    const char* text;
    const char* set;
  } cases[] = {
      {"1 1/2 cups Flour", "1½ cups Flour"},
      {"3/4 cup Sugar", "¾ cup Sugar"},
      {"2 2/3 cups", "2⅔ cups"},
      {"1/8 tesp. Salt", "⅛ tesp. Salt"},
      {"7/16 inch", "⁷⁄₁₆ inch"},
      {"4 to 4 1/2 cups", "4 to 4½ cups"},
      {"(1/2 of a 6 oz. package)", "(½ of a 6 oz. package)"},
      {"350/375 degrees", "350/375 degrees"},
      {"1/2/3", "1/2/3"},
      {"9x13/2", "9x13/2"},
      {"1/0 and 1/", "1/0 and 1/"},
      {"Crème brûlée, 1/2 tasse", "Crème brûlée, ½ tasse"},
  };
  for (const auto& c : cases) EXPECT_EQ(with_fractions(c.text), c.set) << c.text;
}

}  // namespace
}  // namespace typeset
