/*
 * Checks lines at the default width, both those that fit once closed up and those that are cut.
 */
#include "shelf/formats/fitted_line.h"

#include <gtest/gtest.h>

#include "shelf/formats/wrapping.h"

namespace shelf {
namespace {

TEST(FittedLine, BlanksClosedUpAndALongLineCutAfterAWord) {
  struct Case {
    const char* rest;
    const char* fitted;
  };
  const std::string start = "cakes/29    CARROT CAKE: ";
  // The start takes 25 columns and the dots 3, which leaves 52: 26 of the two-column characters
  // fill them exactly.
  const Case cases[] = {
      {"1 cup Flour", "1 cup Flour"},
      {"1 cup Flour          1/2 tesp. Salt", "1 cup Flour 1/2 tesp. Salt"},
      {"  2 Eggs  ", "2 Eggs"},
      {"Beat the eggs until thick and lemon coloured, then add the sugar a little at a time",
       "Beat the eggs until thick and lemon coloured, then..."},
      {"番茄焗饭番茄焗饭番茄焗饭番茄焗饭番茄焗饭番茄焗饭番茄焗饭番茄焗饭",
       "番茄焗饭番茄焗饭番茄焗饭番茄焗饭番茄焗饭番茄焗饭番茄..."},
  };
  for (const Case& c : cases) {
    const std::string line = fitted_line(start, c.rest);
    EXPECT_EQ(line, start + c.fitted) << c.rest;
    EXPECT_LE(display_width(line), kListWidth) << c.rest;
  }
}

TEST(FittedLine, AStartWiderThanTheLineKeepsAWordOfTheRest) {
  // 78 and the dots pass 80, so the room falls back to 1 and the line comes to 82 columns.
  const std::string start(78, 'x');
  EXPECT_EQ(fitted_line(start, "Flour and Sugar"), start + "F...");
}

}  // namespace
}  // namespace shelf
