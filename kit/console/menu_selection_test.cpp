// A menu entry's number, right-aligned in two columns before its words.
#include "kit/console/menu_selection.h"

#include <gtest/gtest.h>

namespace kit {
namespace {

TEST(NumberedEntry, TheNumberStandsInTwoColumnsOrAsManyAsItNeeds) {
  const struct {
    int number;
    const char* entry;
  } cases[] = {
      {0, " 0) Cakes"},  {1, " 1) Cakes"},    {9, " 9) Cakes"},  {10, "10) Cakes"},
      {33, "33) Cakes"}, {100, "100) Cakes"}, {-1, "-1) Cakes"}, {-10, "-10) Cakes"},
  };
  for (const auto& c : cases) EXPECT_EQ(numbered_entry(c.number, "Cakes"), c.entry) << c.number;
}

}  // namespace
}  // namespace kit
