// Reading Recipes as pages carry them: every member kept, the shapes real
// sites write, the slips browsers forgive, the character sets and references
// of HTML, and the Recipes that are only a name.
#include "shelf/formats/json_ld_reading.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "shelf/formats/plain_text.h"

namespace shelf {
namespace {

// Reads contents that must give exactly one recipe and no fault. The checks are EXPECT because
// ASSERT cannot be used in a function that returns a value; when nothing was read, a blank recipe
// comes back, so the caller's comparisons fail instead of indexing an empty vector.
OwnRecipe only_recipe(std::string_view contents, std::string_view content_type = {}) {
  const ReadRecipes read = read_json_ld(contents, content_type);
  EXPECT_EQ(read.fault, "") << contents;
  EXPECT_EQ(read.recipes.size(), 1u) << contents;
  return read.recipes.empty() ? OwnRecipe{} : read.recipes[0];
}

TEST(JsonLdReading, EveryMemberOfARecipeIsKept) {
  const OwnRecipe recipe = only_recipe(R"({
    "@context": "https://schema.org/", "@type": "Recipe", "@id": "https://bake.example/scones/#recipe",
    "name": "Cream  Scones &amp; <em>Jam</em>",
    "description": "<p>Light and tall.</p><p>Best warm.</p>",
    "author": [{"@type": "Person", "name": "May Price"}, "Tom Price"],
    "image": ["https://bake.example/s.jpg"],
    "recipeYield": ["8", "8 scones"],
    "prepTime": "PT15M", "cookTime": " PT0H15M ", "totalTime": "half an hour",
    "recipeCategory": "Breakfast, Baking", "recipeCuisine": "British",
    "keywords": ["scones", "cream, tea"],
    "nutrition": {"@type": "NutritionInformation", "calories": "210 kcal"},
    "recipeIngredient": ["2 cups (250 g) all-purpose flour, plus more for the board", ["1 tbsp baking powder", ["1/2 tsp salt"]], "", 3],
    "recipeInstructions": [
      {"@type": "HowToSection", "name": "Dough", "itemListElement": [
        {"@type": "HowToStep", "text": "Whisk the flour,\tpowder and salt."},
        {"@type": "HowToStep", "name": "Stir in the cream."}]},
      {"@type": "howtosection", "name": "Baking", "itemListElement": "Cut into 8.\nBake 15 min."}]
  })");
  // The reference is decoded, the tags are dropped and the two spaces become one.
  EXPECT_EQ(recipe.name, "Cream Scones & Jam");
  EXPECT_EQ(recipe.description, "Light and tall.\nBest warm.");
  EXPECT_EQ(recipe.author, "May Price, Tom Price");
  // The bare "8" gives the count and the longer wording gives the text, so neither entry of the
  // list is lost.
  EXPECT_EQ(recipe.yield, "8 scones");
  EXPECT_EQ(recipe.yield_count, 8);
  EXPECT_EQ(recipe.prep_time, "PT15M");
  EXPECT_EQ(recipe.cook_time, "PT0H15M");
  // The text does not start with "P", so it is no duration: the field stays empty and totalTime
  // stays in `extra`, checked below.
  EXPECT_EQ(recipe.total_time, "");
  EXPECT_EQ(recipe.categories, (std::vector<std::string>{"Breakfast", "Baking"}));
  EXPECT_EQ(recipe.keywords, (std::vector<std::string>{"scones", "cream", "tea"}));
  // Nested lists are flattened, the empty entry is dropped and the number 3 becomes text. Unlike
  // categories and keywords, an ingredient is not split at its comma.
  EXPECT_EQ(recipe.ingredients,
            (std::vector<std::string>{"2 cups (250 g) all-purpose flour, plus more for the board",
                                      "1 tbsp baking powder", "1/2 tsp salt", "3"}));
  // The type is matched whatever its case, so "howtosection" still makes a heading, and the line
  // feed in its text parts two steps. add_method also leaves unnamed parts before, between and
  // after the two sections; they have no steps, so method_of drops them.
  const std::vector<MethodPart> method = {
      {"Dough", {"Whisk the flour, powder and salt.", "Stir in the cream."}},
      {"Baking", {"Cut into 8.", "Bake 15 min."}}};
  EXPECT_EQ(recipe.method, method);
  // There is no "url", so the source falls back to "@id", which must be a web address to count.
  EXPECT_EQ(recipe.source, "https://bake.example/scones/#recipe");
  // What the recipe has no place for, and the time that is no duration, as they came.
  EXPECT_EQ(nlohmann::json::parse(recipe.extra),
            nlohmann::json::parse(R"({"image": ["https://bake.example/s.jpg"],
              "totalTime": "half an hour", "recipeCuisine": "British",
              "nutrition": {"@type": "NutritionInformation", "calories": "210 kcal"}})"));
}

TEST(JsonLdReading, YieldsAreKeptAsWrittenAndCountedWhereTheyCount) {
  struct Case {
    const char* json;
    const char* yield;
    int count;
  };
  // Leading words such as "Makes", "about" and "Serves:" are skipped, and the digits that start
  // the next word are the count: 2 followed by "dozen" gives 24, and "4-6" gives 4. "One" starts
  // with no digit, so that pie counts 0, although its text holds a 9. In a list a bare number
  // gives the count and the longest wording the text; [4, 4] has no wording, so its first number
  // serves as both.
  const Case cases[] = {
      {R"("Makes about 2 dozen")", "Makes about 2 dozen", 24},
      {R"("12 cookies")", "12 cookies", 12},
      {R"("Serves: 4-6")", "Serves: 4-6", 4},
      {R"("One 9-inch pie")", "One 9-inch pie", 0},
      {R"(6)", "6", 6},
      {R"(["6", "One 9-inch pie"])", "One 9-inch pie", 6},
      {R"([4, 4])", "4", 4},
      {R"({"@type": "QuantitativeValue", "value": 10, "unitText": "muffins"})", "10 muffins", 10},
      {R"(["  "])", "", 0},
  };
  for (const Case& c : cases) {
    // The yield goes in as raw JSON, so each case must be a valid value by itself. The ingredient
    // is needed too: a Recipe without ingredients or method would be passed over and only_recipe
    // would fail.
    const OwnRecipe recipe = only_recipe(
        std::string(R"({"@type":"Recipe","name":"Y","recipeIngredient":["a"],"recipeYield":)") +
        c.json + "}");
    EXPECT_EQ(recipe.yield, c.yield) << c.json;
    EXPECT_EQ(recipe.yield_count, c.count) << c.json;
  }
}

TEST(JsonLdReading, TextsKeepTheirCharactersWholeAndAnyLength) {
  const std::string long_line(200, 'x');
  // The thin space, the one-half sign and the ring above (U+02DA, not the degree sign) must come
  // through unchanged, and the 200-letter line must be neither cut nor wrapped.
  const OwnRecipe recipe = only_recipe(
      "{\"@type\":\"Recipe\",\"name\":\"\u6842\u82b1\u7cd5 \u2014 Osmanthus Cake\","
      "\"recipeIngredient\":[\"1\u2009\u00bd cups sugar\",\"" +
      long_line + "\"],\"recipeInstructions\":\"Bake at 350\u02daF.\"}");
  EXPECT_EQ(recipe.name, "\u6842\u82b1\u7cd5 \u2014 Osmanthus Cake");
  EXPECT_EQ(recipe.ingredients, (std::vector<std::string>{"1\u2009\u00bd cups sugar", long_line}));
  // Instructions given as one text make a single part without a heading. at() throws when that
  // part or step is absent, which fails the test instead of reading past the end.
  EXPECT_EQ(recipe.method.at(0).steps.at(0), "Bake at 350\u02daF.");
}

TEST(JsonLdReading, CharacterReferencesAreReadAsBrowsersReadThem) {
  struct Case {
    const char* text;
    const char* plain;
  };
  // Some names count without their semicolon, so "&notit;" is the not sign followed by "it;". Text
  // escaped twice is decoded twice. Number 150 is read as windows-1252 and gives an en dash, while
  // a surrogate and 1114112, one past the last code point, give U+FFFD. No-break spaces, line
  // feeds and the escape character end up as plain single spaces, and what is no reference stays
  // as written.
  const Case cases[] = {
      {"&CounterClockwiseContourIntegral; &frac34; &hellip;", "\u2233 \u00be \u2026"},
      {"&copy 2024 &notit; &ampx", "\u00a9 2024 \u00acit; &x"},
      {"Tom &amp;amp; Jerry&amp;#39;s &amp;quot;best&amp;quot;", "Tom & Jerry's \"best\""},
      {"&#150; &#x1F382; &#39 &#xD800; &#1114112;", "\u2013 \U0001F382 ' \uFFFD \uFFFD"},
      {"a&nbsp;&nbsp;b&NewLine;c\x1b[31m", "a b c [31m"},
      {"&unknown; & &#; &#x;", "&unknown; & &#; &#x;"},
  };
  for (const Case& c : cases) EXPECT_EQ(plain_line(c.text), c.plain) << c.text;
}

TEST(JsonLdReading, PagesAreReadAsBrowsersReadThem) {
  const std::string recipe =
      R"({"@context":"https://schema.org","@type":"Recipe","name":"Shortbread","recipeIngredient":["1 cup butter"]})";
  const std::string before = "<!DOCTYPE html><html><head><meta charset=\"utf-8\">";
  const std::string script = "<script type=\"application/ld+json\">";
  const std::string after = "</script></head><body></body></html>";
  // Every page must give the same single recipe. The first four wrap the JSON in CDATA or comment
  // marks; the next ones vary "@type" in case, as a list and as an address, of which only the part
  // after the last slash is compared. Then come a raw tab and line break inside a string, which
  // strict JSON forbids, and Recipes under one or two "@graph" levels or in a second script. The
  // last two hold a script inside an HTML comment, whose "Old" must not be read, and the same
  // recipe twice, which add_recipe keeps once.
  const std::string cases[] = {
      before + script + "\n<![CDATA[\n" + recipe + "\n]]>\n" + after,
      before + script + "\n// <![CDATA[\n" + recipe + "\n// ]]>\n" + after,
      before + script + "<!--\n" + recipe + "\n-->" + after,
      before + script + "/*<![CDATA[*/" + recipe + "/*]]>*/" + after,
      before + script +
          R"({"@type":"recipe","name":"Shortbread","recipeIngredient":"1 cup butter"})" + after,
      before + script +
          R"({"@type":["NewsArticle","https://schema.org/Recipe"],"name":"Shortbread","recipeIngredient":"1 cup butter"})" +
          after,
      before + script +
          R"({"@type":"HTTP://SCHEMA.ORG/RECIPE","name":"Shortbread","recipeIngredient":"1 cup butter"})" +
          after,
      before + script +
          "{\"@type\":\"Recipe\",\"name\":\"Shortbread\",\"recipeIngredient\":\"1 "
          "cup\tbutter\r\n\"}" +
          after,
      before + script + R"({"@context":"https://schema.org","@graph":)" + recipe + "}" + after,
      before + script + R"({"@graph":[{"@type":"WebPage"},{"@graph":[)" + recipe + "]}]}" + after,
      before + script + R"({"@type":"Organization","name":"Bakes"})" + "</script>" + script + "[" +
          recipe + "]" + after,
      before +
          "<!-- <script "
          "type=\"application/"
          "ld+json\">{\"@type\":\"Recipe\",\"name\":\"Old\",\"recipeIngredient\":\"x\"}</script> "
          "-->" +
          script + recipe + after,
      before + script + recipe + "</script>" + script + recipe + after,
  };
  for (const std::string& page : cases) {
    const OwnRecipe read = only_recipe(page);
    EXPECT_EQ(read.name, "Shortbread") << page;
    EXPECT_EQ(read.ingredients, std::vector<std::string>{"1 cup butter"}) << page;
  }
}

TEST(JsonLdReading, ThePagesCharacterSetIsReadToUtf8) {
  // The literal is broken up because a \x escape takes in every hex digit after it: "\xe9"
  // directly followed by "e" would be read as one longer escape. Bytes 93, 94 and 96 are quotes
  // and a dash in windows-1252, which browsers also use for the label ISO-8859-1.
  const std::string latin =
      "{\"@type\":\"Recipe\",\"name\":\"Cr\xe8me br\xfbl\xe9"
      "e \x96 \x93"
      "classic\x94\",\"recipeIngredient\":[\"sugar\"]}";
  const std::string page =
      "<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=ISO-8859-1\">"
      "<script type=\"application/ld+json\">" +
      latin + "</script></head></html>";
  const std::string latin_name =
      "Cr\u00e8me br\u00fbl\u00e9"
      "e \u2013 \u201cclassic\u201d";
  EXPECT_EQ(only_recipe(latin, "application/ld+json; charset=iso-8859-1").name, latin_name);
  EXPECT_EQ(only_recipe(page).name, latin_name);
  // substr(6) cuts the six characters of the opening html tag, so this page starts directly with a
  // meta element. The older meta element stays behind it, and both labels lead to the same
  // reading.
  EXPECT_EQ(only_recipe("<meta charset='windows-1252'>" + page.substr(6)).name, latin_name);
  // The HTTP header says more than the page; bytes that are not UTF-8 are U+FFFD.
  EXPECT_EQ(only_recipe(page, "text/html; charset=utf-8").name,
            "Cr\uFFFDme br\uFFFDl\uFFFD"
            "e \uFFFD \uFFFDclassic\uFFFD");
  // Plain JSON with no content type has nothing to name its character set, so it is read as UTF-8
  // and each stray byte is replaced.
  EXPECT_EQ(only_recipe(latin).name,
            "Cr\uFFFDme br\uFFFDl\uFFFD"
            "e \uFFFD \uFFFDclassic\uFFFD");
  // The byte order mark is dropped before parsing. A whole euro sign is kept, while a sequence cut
  // off after two or three bytes gives one U+FFFD and must not swallow the space or quote behind
  // it.
  EXPECT_EQ(only_recipe("\xEF\xBB\xBF{\"@type\":\"Recipe\",\"name\":\"\xE2\x82\xAC \xE2\x82 "
                        "\xF0\x9F\x8E\",\"recipeIngredient\":\"x\"}")
                .name,
            "\u20AC \uFFFD \uFFFD");
}

TEST(JsonLdReading, ARecipeWithNothingButANameIsPassedOver) {
  const std::string full = R"({"@type":"Recipe","name":"Full","recipeInstructions":"Mix."})";
  const std::string stub = R"({"@type":"Recipe","name":"Teaser","image":"t.jpg"})";
  // The third Recipe has neither name nor contents: add_recipe ignores it, neither listing it as
  // skipped nor reporting the fault a nameless Recipe with ingredients would give.
  const ReadRecipes read = read_json_ld("[" + stub + "," + full + R"(,{"@type":"Recipe"}])");
  EXPECT_EQ(read.fault, "");
  // ASSERT stops the test here, as the next line indexes the vector.
  ASSERT_EQ(read.recipes.size(), 1u);
  EXPECT_EQ(read.recipes[0].name, "Full");
  EXPECT_EQ(read.skipped, std::vector<std::string>{"Teaser"});
  const ReadRecipes alone = read_json_ld("[" + stub + "]");
  EXPECT_EQ(alone.fault, "the Recipe 'Teaser' has neither ingredients nor instructions");
  // A fault comes back alone: read_json_ld drops the skipped names, so the teaser is named only in
  // the fault's text.
  EXPECT_TRUE(alone.recipes.empty() && alone.skipped.empty());
}

}  // namespace
}  // namespace shelf
