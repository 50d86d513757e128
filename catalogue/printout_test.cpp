// The printouts of all six categories, byte for byte where the layout is fixed:
// line counts and line ends, headings, the first and last lines, the titles in
// menu order with their underlines, the empty lines under underlines that only
// three recipes print, the cakes' paper-only lines, repeated runs, and the
// screen and the end of a print run; and one recipe printed alone.
#include "catalogue/printout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "testing/fake_terminal.h"
#include "testing/printer_memory.h"
#include "testing/printer_test_support.h"
#include "testing/printout_test_support.h"

namespace catalogue {
namespace {

using testing::printout_bytes;

// The paper lines without their CR LF; a line end anywhere else fails the test.
std::vector<std::string> paper_lines(const std::string& paper) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  // Each round takes one line, from start up to the next CR LF. Empty paper gives no lines at all.
  // Text after the last CR LF fails the test and is left out, so callers get complete lines only.
  while (start < paper.size()) {
    const std::size_t end = paper.find("\r\n", start);
    if (end == std::string::npos) {
      ADD_FAILURE() << "the paper does not end with CR LF";
      break;
    }
    lines.push_back(paper.substr(start, end - start));
    start = end + 2;
  }
  // The split looks for the pair only, so a lone CR or LF stays inside a line: "a\nb\r\n" comes
  // out as the single line "a\nb", and this check catches it. It catches a form feed in the same
  // way.
  for (const std::string& line : lines) {
    EXPECT_EQ(line.find_first_of("\r\n\f"), std::string::npos) << line;
  }
  return lines;
}

bool is_asterisks(const std::string& line) {
  // The test for an empty line is needed because find_first_not_of returns npos for an empty
  // string too, and an empty line would then pass as an underline.
  return !line.empty() && line.find_first_not_of('*') == std::string::npos;
}

// Where each recipe's title stands: the first after the heading's empty lines,
// the others after an empty line and above a row of asterisks. Sub-headings in
// a recipe begin with blanks and are not titles.
std::vector<std::size_t> title_positions(const std::vector<std::string>& lines) {
  std::vector<std::size_t> positions = {5};
  for (std::size_t i = 6; i + 1 < lines.size(); ++i) {
    // A sub-heading such as "  STREUSEL TOPPING  " also follows an empty line and stands above
    // asterisks. Only its leading blank keeps it out of the list.
    if (lines[i - 1].empty() && !lines[i].empty() && lines[i][0] != ' ' &&
        is_asterisks(lines[i + 1])) {
      positions.push_back(i);
    }
  }
  return positions;
}

TEST(Printout, EveryCategoryHasItsLengthAndPlainLineEnds) {
  // Of category 6's 75 lines, 5 belong to the heading, 10 are the titles and underlines of five
  // recipes and 4 are the empty lines between them, which leaves 56 body lines.
  const std::pair<int, std::size_t> cases[] = {{1, 294}, {2, 102}, {3, 143},
                                               {4, 305}, {5, 497}, {6, 75}};
  for (const auto& [category, line_count] : cases) {
    const std::string paper = printout_bytes(category);
    const std::vector<std::string> lines = paper_lines(paper);
    EXPECT_EQ(lines.size(), line_count) << "category " << category;
    // With as many CRs and as many LFs as lines, and none found inside a line by paper_lines, each
    // of them belongs to a CR LF pair that ends a line.
    EXPECT_EQ(std::count(paper.begin(), paper.end(), '\r'), std::ptrdiff_t(line_count));
    EXPECT_EQ(std::count(paper.begin(), paper.end(), '\n'), std::ptrdiff_t(line_count));
    // The test for no lines comes first because back() must not be called on an empty vector.
    EXPECT_FALSE(lines.empty() || lines.back().empty()) << "category " << category;
    for (const std::string& line : lines) EXPECT_LE(line.size(), 76u) << line;
  }
}

TEST(Printout, HeadingsStandAtTheirColumnsAboveThreeEmptyLines) {
  // blanks counts the spaces before the heading, one less than its column: 36 blanks put PIES at
  // column 37.
  struct Case {
    int category;
    std::size_t blanks;
    std::string heading;
    std::string first_title;
  };
  const Case cases[] = {
      {6, 36, "PIES", "FRUIT PIES"},
      {5, 30, "RIDAR and FROSTING", "FROZEN STRAWBERRY DELIGHT"},
      {1, 34, "SNACKS", "CHERRY BLINKS"},
      {3, 29, "MUFFINS and BISCUITS", "BRAN MUFFINS"},
  };
  for (const Case& c : cases) {
    const std::vector<std::string> lines = paper_lines(printout_bytes(c.category));
    // The checks below read up to lines[7], so a shorter printout has to stop the test here and
    // not merely fail it.
    ASSERT_GT(lines.size(), 7u);
    EXPECT_EQ(lines[0], std::string(c.blanks, ' ') + c.heading);
    EXPECT_EQ(lines[1], std::string(c.blanks, ' ') + std::string(c.heading.size(), '*'));
    EXPECT_EQ(lines[2], "");
    EXPECT_EQ(lines[3], "");
    EXPECT_EQ(lines[4], "");
    EXPECT_EQ(lines[5], c.first_title);
    EXPECT_EQ(lines[6], std::string(c.first_title.size(), '*'));
    EXPECT_NE(lines[7], "") << c.heading;  // the first body line, directly under the underline
  }
}

TEST(Printout, TheCakesEndWithTheFrostingsLastLine) {
  const std::string paper = printout_bytes(5);
  const std::string last = "Remove from heat and mix in vanilla.Cool and beat.\r\n";
  // Sizes are unsigned. On a shorter paper the subtraction below would wrap round to a huge
  // position and substr would throw.
  ASSERT_GE(paper.size(), last.size());
  // The CR LF is part of the comparison, so nothing may follow the last line, not even an empty
  // one.
  EXPECT_EQ(paper.substr(paper.size() - last.size()), last);
  const std::vector<std::string> lines = paper_lines(paper);
  EXPECT_NE(lines[lines.size() - 2], "");  // a method line before it, not an empty one
}

// The titles a category must show on paper, in order from the first to the last.
struct TitleCase {
  int category;
  std::vector<std::string> titles;
};

const std::vector<TitleCase>& printed_titles() {
  // Built on the first call and kept until the program ends, so the reference handed out stays
  // valid for every test that uses it.
  static const std::vector<TitleCase> cases = {
      {1,
       {"CHERRY BLINKS", "SNICKER DOODLES", "PEANUT BLOSSOM", "STRAWBERRY & PEAR BAKED ALASKA",
        "PAN TARTES", "BLUEBERRY BUCKLE", "BLUEBERRY SUPREME", "APPLE CRISP", "APPLE CRUNCH",
        "COCONUT BALLS", "RICE KRISPIE BALLS", "CHOCOLATE SNAPPERS", "CHEWEY FUDGE BROWNIES",
        "BROWNIES", "MAGIC COOKIE BARS", "CHOCOLATE CHIP OATMEAL BARS", "COCONUT CHERRY BARS",
        "CHOCOLATE CHIP BARS", "DATE BARS"}},
      {2,
       {"MEROS FUDGE", "PANOCHEE FUDGE", "GERMAN SWEET CHOCOLATE FUDGE", "QUICK NUT FUDGE",
        "OLD FASHIONED PEANUT BRITTLE", "LOLLYPOPS", "VANILLA WAFERS", "PEANUT BUTTER CUPS"}},
      {3,
       {"BRAN MUFFINS", "FRENCH BREAKFAST PUFFS", "CINNAMON COFFEE BARS", "DANISH PUFF PASTRY",
        "PEANUT BUTTER CRISS CROSSES", "OLU'S SURPRISE", "OLD TIME BISCUITS", "B.P.BISCUITS",
        "RICH MUFFINS"}},
      {4,
       {"FILLED COOKIES", "PEANUT BLOSSOMS", "YANKEE MOLASSES PUFFS", "CHOCOLATE COOKIES",
        "COCONUT MACAROONS", "THUMBPRINT COOKIES", "M & M COOKIES", "PINEAPPLE SPONGE COOKIES",
        "SOFT MOLASSES COOKIES", "BANANA OATMEAL COOKIES", "MINCE MEAT COOKIES", "GINGER SNAPS",
        "HERMITS", "OATMEAL COOKIES", "BANANA COOKIES", "HIDE & SEEK COOKIES", "BUTTER COOKIES",
        "SUGAR COOKIES", "FROSTED DELIGHT"}},
      {5,
       {"FROZEN STRAWBERRY DELIGHT",
        "PINEAPPLE CHERRY TOPPING CAKE",
        "MY SPICE CAKE",
        "YELLOW DELICATE CAKE",
        "WHITE VELVET CAKE",
        "GOLD & SPICE MARBLE CAKE",
        "RED DEVILS FOOD CAKE",
        "TOMATOE SOUP CAKE",
        "GOLDEN TWIST RINGS",
        "LIMELIGHT FUDGE CAKE",
        "APPLE WALNUT SUPREME CAKE",
        "MARASCHINO PARTY CAKE",
        "STREUSEL COFFEECAKE",
        "BLACK MIDNIGHT CAKE",
        "RUSSIAN TEA RIDAR",
        "WHITE MOUNTAIN FROSTING",
        "FRENCH VANILLA CAKE",
        "STRAWBERRY DESSERT",
        "NUT LOAF CAKE",
        "CRANBERRY CAKE",
        "WALNUT APPLESAUCE CAKE",
        "SPONGE CAKE",
        "LITTLE FRUIT RIDAR",
        "FROSTED DELIGHT",
        "PISTACHIO CAKE",
        "JELLY ROLL",
        "STRAWBERRY CHEESECAKE",
        "APPLESAUCE CAKE",
        "CARROT CAKE",
        "BLUEBERRY CAKE",
        "APPLE CAKE",
        "CHOCOLATE FROSTING"}},
      {6,
       {"FRUIT PIES", "BLACKBERRY PIE", "BANANA SPLIT PIE", "FRUIT COCKTAIL EGGNOG PIE",
        "ODRA'S STRAWBERRY PIE"}},
  };
  return cases;
}

TEST(Printout, RecipesFollowInMenuOrderUnderTheirTitlesAndOneEmptyLineApart) {
  for (const TitleCase& c : printed_titles()) {
    const std::vector<std::string> lines = paper_lines(printout_bytes(c.category));
    std::vector<std::string> titles;
    for (std::size_t at : title_positions(lines)) {
      titles.push_back(lines[at]);
      // The underline is as long as its title, with one exception: APPLE CRUNCH has 12 characters
      // and 13 asterisks.
      const std::size_t underline = lines[at] == "APPLE CRUNCH" ? 13 : lines[at].size();
      EXPECT_EQ(lines[at + 1], std::string(underline, '*')) << lines[at];
      // title_positions has already seen an empty line at at - 1, so text at at - 2 proves that
      // exactly one empty line separates the recipes. The first title is left out because three
      // empty lines stand above it.
      if (at > 5) {
        EXPECT_NE(lines[at - 2], "") << "two empty lines before " << lines[at];
      }
    }
    // Comparing the whole lists shows a missing, added or misplaced title, which checks on single
    // titles would let through.
    EXPECT_EQ(titles, c.titles) << "category " << c.category;
  }
}

TEST(Printout, OnlyThreeRecipesPrintAnEmptyLineUnderTheirUnderline) {
  // FROSTED DELIGHT is a title in categories 4 and 5, but only the one in category 4 has the empty
  // line. That is why the expected titles are kept by category.
  const std::pair<int, std::vector<std::string>> cases[] = {
      {1, {"BLUEBERRY BUCKLE"}},
      {2, {}},
      {3, {}},
      {4, {"SOFT MOLASSES COOKIES", "FROSTED DELIGHT"}},
      {5, {}},
      {6, {}},
  };
  for (const auto& [category, with_empty_line] : cases) {
    const std::vector<std::string> lines = paper_lines(printout_bytes(category));
    std::vector<std::string> found;
    for (std::size_t at : title_positions(lines)) {
      // at + 1 is the underline and at + 2 the first body line. The read relies on each recipe
      // having a body, since title_positions looks no further than at + 1.
      if (lines[at + 2].empty()) found.push_back(lines[at]);
    }
    EXPECT_EQ(found, with_empty_line) << "category " << category;
  }
}

// The index of the first line equal to `text`, or lines.size().
std::size_t find_line(const std::vector<std::string>& lines, const std::string& text,
                      std::size_t from = 0) {
  // from may be lines.size(), the result of an earlier search that found nothing, and the answer
  // is then lines.size() again. A larger value would put the iterator past the end.
  auto it = std::find(lines.begin() + std::ptrdiff_t(from), lines.end(), text);
  return std::size_t(it - lines.begin());
}

TEST(Printout, TheCakesPrintTheirPaperFormsOnly) {
  const std::vector<std::string> lines = paper_lines(printout_bytes(5));
  const std::size_t streusel = find_line(lines, "STREUSEL COFFEECAKE");
  // A title that is not found gives lines.size(), so this stops the test before the reads below go
  // out of range.
  ASSERT_LT(streusel + 2, lines.size());
  EXPECT_NE(lines[streusel + 2], "");
  // The two blanks on either side belong to the line: 2 + 16 + 2 characters, hence the 20
  // asterisks under it.
  const std::size_t topping = find_line(lines, "  STREUSEL TOPPING  ", streusel);
  ASSERT_LT(topping + 2, lines.size());
  EXPECT_EQ(lines[topping - 1], "");
  EXPECT_EQ(lines[topping + 1], std::string(20, '*'));
  EXPECT_NE(lines[topping + 2], "");
  // lines.size() means not found: the form with asterisks around the words must be absent from the
  // paper, both indented by 28 blanks and at the left edge.
  EXPECT_EQ(find_line(lines, std::string(28, ' ') + "**STREUSEL TOPPING**"), lines.size());
  EXPECT_EQ(find_line(lines, "**STREUSEL TOPPING**"), lines.size());

  // APPLESAUCE CAKE's sugar line: the right item at column 30 on paper.
  const std::size_t applesauce = find_line(lines, "APPLESAUCE CAKE");
  // The search starts at the cake's own title so that a sugar line of an earlier cake is not
  // taken. find_line compares whole lines, so WALNUT APPLESAUCE CAKE does not match either.
  std::size_t sugar = applesauce;
  while (sugar < lines.size() && !lines[sugar].starts_with("1 Cup Sugar")) ++sugar;
  ASSERT_LT(sugar, lines.size());
  // "1 Cup Sugar" has 11 characters and 18 blanks follow, which makes 29, so the vanilla begins at
  // column 30.
  EXPECT_EQ(lines[sugar], "1 Cup Sugar" + std::string(18, ' ') + "1 tesp. Vanilla");
  EXPECT_FALSE(lines[sugar + 1].starts_with("1 Cup Sugar"));
}

TEST(Printout, EmptyBodyLinesArePrintedAsStored) {
  const std::vector<std::string> lines = paper_lines(printout_bytes(4));
  const std::size_t oatmeal = find_line(lines, "OATMEAL COOKIES");
  const std::size_t drop =
      find_line(lines, "Drop by rounded tesp. on greased cookie sheet.", oatmeal);
  ASSERT_LT(drop, lines.size());
  // Exactly two empty lines must stand before the "Drop by" line. Text at drop - 3 shows that
  // there is no third, and a printout that merged the two would fail at drop - 2.
  EXPECT_EQ(lines[drop - 1], "");
  EXPECT_EQ(lines[drop - 2], "");
  EXPECT_NE(lines[drop - 3], "");
}

TEST(Printout, TheSameCategoryTwiceGivesTwoIdenticalPrintouts) {
  kit::MemoryPrinter memory;
  kit::testing::FaultRecorder recorder;
  kit::PrinterPort printer(recorder.handler(), memory.opener());
  const Category& pies = the_catalogue().category(6);
  print_category(printer, pies);
  // Ending the run here makes the second printout open a run of its own, which opened_runs()
  // counts below. The second run is left open, as only its paper is compared.
  printer.end_run();
  print_category(printer, pies);
  const std::string once = printout_bytes(6);
  EXPECT_EQ(memory.paper(), once + once);
  EXPECT_EQ(memory.opened_runs(), 2);
}

// Each recipe printed alone is its stretch of its category's printout, from its
// title to its last line, with the same line ends, as one job named after it.
TEST(Printout, ARecipeAloneIsItsPartOfTheCategorysPrintout) {
  for (const Category& category : the_catalogue().categories) {
    const std::string whole = printout_bytes(category.number);
    const std::vector<std::string> lines = paper_lines(whole);
    const std::vector<std::size_t> titles = title_positions(lines);
    // Titles and recipes are paired by index below. With unequal counts the pairs would be wrong
    // or the index would run past the recipes, so the test stops here.
    ASSERT_EQ(titles.size(), category.recipes.size()) << category.name;
    for (std::size_t i = 0; i < titles.size(); ++i) {
      const std::size_t end = i + 1 < titles.size() ? titles[i + 1] - 1 : lines.size();
      std::string expected;
      for (std::size_t at = titles[i]; at < end; ++at) expected += lines[at] + "\r\n";
      // A new memory and printer for each recipe, so that the paper, the finished runs and the job
      // titles checked below are this recipe's alone.
      kit::MemoryPrinter memory;
      kit::testing::FaultRecorder recorder;
      kit::PrinterPort printer(recorder.handler(), memory.opener());
      print_named_recipe(printer, category.recipes[i]);
      EXPECT_EQ(memory.paper(), expected) << lines[titles[i]];
      // Nothing here calls end_run, so print_named_recipe has to finish its run itself.
      EXPECT_EQ(memory.finished_runs(), 1);
      EXPECT_EQ(memory.job_titles(),
                std::vector<std::string>{"Ovencraftworks: " + lines[titles[i]]});
    }
  }
}

// A console on a fake keyboard and display and a printer that writes to memory. Members are built
// in the order they are declared, so the parts that console and printer are given must stay above
// them.
class PrintRunTest : public ::testing::Test {
 protected:
  PrintRunTest()
      : console(keyboard, display, [] { FAIL(); }), printer(recorder.handler(), memory.opener()) {}
  kit::FakeKeyboard keyboard;
  kit::FakeDisplay display;
  kit::Console console;
  kit::MemoryPrinter memory;
  kit::testing::FaultRecorder recorder;
  kit::PrinterPort printer;
};

TEST_F(PrintRunTest, TheScreenShowsOneLineAndTheRunIsEnded) {
  // Text is put on the screen first, so that the empty rows expected below prove that print_run
  // cleared it.
  console.put_line("the menu that stood before");
  print_run(console, printer, the_catalogue().category(6), {30, "PRINTING PIES"});
  for (int r = 1; r <= 24; ++r) {
    // The column given is 30, so 29 blanks come before the words on row 5. The other 23 rows must
    // be empty.
    EXPECT_EQ(console.screen().row_text(r), r == 5 ? std::string(29, ' ') + "PRINTING PIES" : "")
        << "row " << r;
  }
  EXPECT_EQ(console.screen().cursor_row(), 6);
  EXPECT_GE(display.shows, 1);  // the line is on the terminal before the paper goes out
  EXPECT_EQ(memory.paper(), printout_bytes(6));
  EXPECT_EQ(memory.finished_runs(), 1);
  EXPECT_EQ(memory.cancelled_runs(), 0);
  EXPECT_EQ(memory.job_titles(), std::vector<std::string>{"Ovencraftworks: Pies"});
}

TEST_F(PrintRunTest, AFaultStopsThePrintoutWhereThePrinterFailed) {
  // The printer takes 1000 bytes and then fails. The paper must hold exactly the first 1000 bytes
  // of the full printout, with nothing sent after the fault.
  memory.fail_after(1000, kit::PrinterFault::out_of_paper);
  print_run(console, printer, the_catalogue().category(1), {30, "Printing Snacks"});
  // One fault for the whole printout, not one for each line left to print. The test stops here
  // otherwise, because faults()[0] is read next.
  ASSERT_EQ(recorder.faults().size(), 1u);
  EXPECT_EQ(recorder.faults()[0].fault, kit::PrinterFault::out_of_paper);
  EXPECT_EQ(memory.paper(), printout_bytes(1).substr(0, 1000));
}

}  // namespace
}  // namespace catalogue
