// The one reader of ingredient lines: the table of lines in the shapes the
// book and recipe sites write (testing/ingredient_reader/lines.tsv, which
// parse-ingredient reads too), folded to ASCII as the import folds them, each
// read into its quantity, range, unit and name; and the parts a table of
// four columns leaves out (a second amount, "plus", a package's size, the
// size and state words, the note) where they stand in the line.
#include "shelf/kitchen/ingredient_line.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "shelf/formats/ascii_folding.h"

namespace shelf {
namespace {

std::vector<std::string> columns_of(const std::string& row) {
  std::vector<std::string> columns;
  std::istringstream in(row);
  for (std::string column; std::getline(in, column, '\t');) columns.push_back(column);
  while (columns.size() < 5) columns.emplace_back();
  return columns;
}

std::string decimal(const std::optional<Quantity>& quantity, bool top) {
  if (!quantity || (top && !quantity->range())) return "";
  std::ostringstream out;
  out << (top ? quantity->high : quantity->low).value();
  return out.str();
}

TEST(IngredientLine, ReadsTheLinesOfTheTable) {
  std::ifstream table(OVENCRAFT_INGREDIENT_LINES);
  ASSERT_TRUE(table) << OVENCRAFT_INGREDIENT_LINES;
  int rows = 0;
  for (std::string row; std::getline(table, row);) {
    if (row.empty() || row[0] == '#') continue;
    ++rows;
    const std::vector<std::string> expected = columns_of(row);
    const std::string line = book_ascii(expected[0]);
    const IngredientLine read = read_ingredient_line(line);
    const std::string quantity = read.heading ? "heading" : decimal(read.main.quantity, false);
    EXPECT_EQ(quantity.substr(0, 5), expected[1].substr(0, 5)) << expected[0];
    EXPECT_EQ(decimal(read.main.quantity, true), expected[2]) << expected[0];
    EXPECT_EQ(read.main.unit ? std::string(read.main.unit->id) : "", expected[3]) << expected[0];
    EXPECT_EQ(read.name.of(line), expected[4]) << expected[0];
  }
  EXPECT_GT(rows, 250);
}

// The parts of a line, each as it stands in the line ("" for none).
struct Parts {
  std::string second, plus, size, describing, note;
};

Parts parts_of(std::string_view line) {
  const IngredientLine read = read_ingredient_line(line);
  Parts parts;
  if (read.second) parts.second = read.second->span().of(line);
  if (read.plus) parts.plus = read.plus->span().of(line);
  parts.size = read.size_text.of(line);
  for (const Span& word : read.describing) {
    parts.describing += (parts.describing.empty() ? "" : " ") + std::string(word.of(line));
  }
  parts.note = read.note.of(line);
  return parts;
}

TEST(IngredientLine, FindsTheSecondAmountThePackageAndTheNote) {
  const std::pair<std::string_view, Parts> cases[] = {
      {"1/2 cup (100 g) sugar, plus 2 tablespoons", {"100 g", "2 tablespoons", "", "", ""}},
      {"1/4 cup plus 2 tablespoons sugar", {"", "2 tablespoons", "", "", ""}},
      {"1 Tbsp. + 1 tsp. sugar", {"", "1 tsp.", "", "", ""}},
      {"2 cups Powdered Sugar (1 lb.)", {"1 lb.", "", "", "", ""}},
      {"1 cup (2 sticks) unsalted butter, softened", {"2 sticks", "", "", "unsalted", "softened"}},
      {"2 (15 ounce) cans black beans", {"", "", "15 ounce", "", ""}},
      {"2 pkg. (8 oz. each) Cream Cheese,softened", {"", "", "8 oz.", "", "softened"}},
      {"1 pkg. (4 serving size) Vanilla Instant Pudding", {"", "", "4 serving size", "", ""}},
      {"15 oz can tomatoes", {"", "", "15 oz", "", ""}},
      {"3 large eggs, at room temperature", {"", "", "", "large", "at room temperature"}},
      {"3 cups peeled, chopped apples", {"", "", "", "peeled chopped", ""}},
      {"1/4 cup kefir (or buttermilk)", {"", "", "", "", "or buttermilk"}},
      {"1 Egg Yolk (keep the White)", {"", "", "", "", "keep the White"}},
      {"Sugar, for rolling", {"", "", "", "", "for rolling"}},
      {"2 tblsp. Sugar for tops", {"", "", "", "", "for tops"}},
      {"1 cup finely chopped Pecans", {"", "", "", "finely chopped", ""}},
  };
  for (const auto& [line, expected] : cases) {
    const Parts parts = parts_of(line);
    EXPECT_EQ(parts.second, expected.second) << line;
    EXPECT_EQ(parts.plus, expected.plus) << line;
    EXPECT_EQ(parts.size, expected.size) << line;
    EXPECT_EQ(parts.describing, expected.describing) << line;
    EXPECT_EQ(parts.note, expected.note) << line;
  }
}

TEST(IngredientLine, CountedThingsAndTheirNumbers) {
  for (std::string_view word : {"Egg", "eggs", "Cherries", "cherry", "Kisses", "Yolk"}) {
    ASSERT_NE(counted_thing(word), nullptr) << word;
    EXPECT_TRUE(counted_thing(word)->whole) << word;
  }
  EXPECT_EQ(counted_thing("Cherries")->one, "cherry");
  EXPECT_FALSE(counted_thing("Apples")->whole);
  EXPECT_EQ(counted_thing("Flour"), nullptr);
  EXPECT_EQ(counted_thing("gs"), nullptr);  // no plural is made up
}

}  // namespace
}  // namespace shelf
