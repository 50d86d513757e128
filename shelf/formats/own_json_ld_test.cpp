// Own recipes written back as JSON-LD: pages in the shapes real sites give
// read, written and read again come out the same field for field, and the
// JSON written is the shape recipe managers read.
#include "shelf/formats/own_json_ld.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "shelf/formats/json_ld_reading.h"

namespace shelf {
namespace {

// Read in binary, so the reader gets the page's bytes unchanged, whatever their character set or
// line ends. A file that does not open is reported here and gives an empty string, and the test
// goes on.
std::string page_bytes(const std::string& name) {
  std::ifstream file(std::string(OVENCRAFT_RECIPE_PAGES) + "/" + name, std::ios::binary);
  EXPECT_TRUE(file) << name;
  std::ostringstream bytes;
  bytes << file.rdbuf();
  return bytes.str();
}

// The recipe written and read again.
OwnRecipe read_back(const OwnRecipe& recipe) {
  // The recipe goes through real JSON text, not just the object in memory, so its escapes and
  // UTF-8 are tried too.
  const ReadRecipes read = read_json_ld(own_recipe_json_ld(recipe).dump(2));
  EXPECT_EQ(read.fault, "") << recipe.name;
  EXPECT_EQ(read.recipes.size(), 1u) << recipe.name;
  // When nothing was read, an empty recipe is compared instead of reaching past the end of the
  // list.
  return read.recipes.empty() ? OwnRecipe{} : read.recipes[0];
}

// The fields are compared one by one so that a failure names the one that differs; the comparison
// of the whole at the end also covers what operator== looks at beyond this list.
void expect_same(const OwnRecipe& read, const OwnRecipe& again) {
  EXPECT_EQ(again.name, read.name);
  EXPECT_EQ(again.description, read.description);
  EXPECT_EQ(again.yield, read.yield);
  EXPECT_EQ(again.yield_count, read.yield_count);
  EXPECT_EQ(again.ingredients, read.ingredients);
  EXPECT_EQ(again.method, read.method);
  EXPECT_EQ(again.prep_time, read.prep_time);
  EXPECT_EQ(again.cook_time, read.cook_time);
  EXPECT_EQ(again.total_time, read.total_time);
  EXPECT_EQ(again.categories, read.categories);
  EXPECT_EQ(again.keywords, read.keywords);
  EXPECT_EQ(again.author, read.author);
  EXPECT_EQ(again.source, read.source);
  EXPECT_EQ(again.extra, read.extra);
  EXPECT_TRUE(again == read) << read.name;
}

TEST(OwnJsonLd, PagesAsSitesWriteThemAreReadWrittenAndReadTheSame) {
  struct Page {
    const char* file;
    std::vector<std::string> names;
    std::size_t ingredients;   // of the first recipe
    std::size_t method_parts;  // of the first recipe
    const char* first_step;    // of the first recipe
  };
  const Page pages[] = {
      {"wordpress_graph.html",
       {"Brown Butter Chocolate Chip Cookies"},
       11,
       1,
       "Brown the butter: melt it in a light-coloured pan over medium heat, stirring, until it "
       "foams and smells nutty, 5\u20138 minutes. Pour into a bowl and let it cool 15 minutes."},
      {"news_nested_graph.html",
       {"Lemon drizzle loaf"},
       6,
       1,
       "Heat the oven to 180C (160C fan)/gas 4 and line a 900g loaf tin."},
      {"sections.html",
       {"Classic Lemon Meringue Pie"},
       14,
       4,
       "Rub the butter into the flour until it looks like crumbs, then stir in the water."},
      {"latin1.html",
       {"Tarte fine aux pommes \u00e0 la cr\u00e8me fra\u00eeche"},
       5,
       1,
       "Pr\u00e9chauffez le four \u00e0 200 \u00b0C."},
      {"cdata.html", {"Banana Bread"}, 8, 1, "Preheat oven to 350 degrees."},
      {"lower_case_type.html", {"Soda Bread"}, 4, 1, "Mix, shape a round, cut a deep cross."},
      {"chinese_title.html",
       {"\u6842\u82b1\u7cd5\uff08\u84b8\uff09"},
       6,
       1,
       "\u7cef\u7c73\u7c89\u3001\u7c98\u7c73\u7c89\u548c\u767d\u7cd6\u6df7\u5408\uff0c\u5206\u6b21"
       "\u52a0\u5165\u6e05\u6c34\uff0c\u6405\u6210\u65e0\u9897\u7c92\u7684\u7c73\u7cca\u3002"},
      {"fahrenheit_thin_spaces.html",
       {"Popovers"},
       5,
       1,
       "Heat the oven to 450\u02daF and the tin in it."},
      {"long_ingredient.json",
       {"Barmbrack", "Oat Crunchies"},
       5,
       1,
       "Mix everything and leave 10 minutes."},
      {"nested_ingredients.html",
       {"Black Forest Gateau"},
       10,
       1,
       "Bake the sponge in two 20cm tins at 180C for 25 min."},
  };
  for (const Page& page : pages) {
    SCOPED_TRACE(page.file);
    const ReadRecipes read = read_json_ld(page_bytes(page.file));
    ASSERT_EQ(read.fault, "");
    std::vector<std::string> names;
    for (const OwnRecipe& recipe : read.recipes) names.push_back(recipe.name);
    EXPECT_EQ(names, page.names);
    EXPECT_EQ(read.recipes[0].ingredients.size(), page.ingredients);
    // This must stop the test on a mismatch, since the next check reads the first part. A stop
    // here also leaves the remaining pages untried.
    ASSERT_EQ(read.recipes[0].method.size(), page.method_parts);
    EXPECT_EQ(read.recipes[0].method[0].steps.at(0), page.first_step);
    // Every recipe of the page makes the round trip, not just the first, whose details the table
    // gives.
    for (const OwnRecipe& recipe : read.recipes) expect_same(recipe, read_back(recipe));
  }
}

TEST(OwnJsonLd, WhatSitesSaidIsKeptBesideTheRecipesFields) {
  const ReadRecipes read = read_json_ld(page_bytes("wordpress_graph.html"));
  ASSERT_EQ(read.recipes.size(), 1u);
  const OwnRecipe& cookies = read.recipes[0];
  EXPECT_EQ(cookies.yield, "24 cookies");
  EXPECT_EQ(cookies.yield_count, 24);
  EXPECT_EQ(cookies.total_time, "PT2H32M");
  EXPECT_EQ(cookies.keywords,
            (std::vector<std::string>{"brown butter cookies", "chocolate chip cookies"}));
  // The source ends in "#recipe" and mainEntityOfPage below does not: two addresses of one page,
  // kept apart, one in the recipe's field and the other as it came.
  EXPECT_EQ(cookies.source, "https://kitchentable.example/brown-butter-cookies/#recipe");
  const nlohmann::json written = own_recipe_json_ld(cookies);
  // own_recipe_json_ld writes no nutrition, cuisine or mainEntityOfPage from a field, so these
  // three can only have come through `extra`.
  EXPECT_EQ(written["nutrition"]["calories"], "221 kcal");
  EXPECT_EQ(written["recipeCuisine"], nlohmann::json::array({"American"}));
  EXPECT_EQ(written["mainEntityOfPage"], "https://kitchentable.example/brown-butter-cookies/");
  EXPECT_EQ(written["author"], nlohmann::json({{"@type", "Person"}, {"name", "Sally Brooks"}}));

  const ReadRecipes news = read_json_ld(page_bytes("news_nested_graph.html"));
  ASSERT_EQ(news.recipes.size(), 1u);
  // Several authors become one text joined by commas, and would be written back as one Person of
  // that name.
  EXPECT_EQ(news.recipes[0].author, "Priya Shah, Tom Ellis");
  EXPECT_EQ(news.recipes[0].yield_count, 1);
  EXPECT_EQ(news.recipes[0].categories, (std::vector<std::string>{"Baking", "Cakes"}));

  // A recipe manager's export that names the ingredients by their older name.
  const ReadRecipes export_file = read_json_ld(page_bytes("long_ingredient.json"));
  ASSERT_EQ(export_file.recipes.size(), 2u);
  // The size is in bytes, not characters; a long ingredient must come through uncut.
  EXPECT_EQ(export_file.recipes[0].ingredients.at(0).size(), 200u);
  EXPECT_EQ(export_file.recipes[1].ingredients,
            (std::vector<std::string>{"1 cup oats", "1/2 cup butter", "1/2 cup golden syrup"}));
  EXPECT_EQ(export_file.recipes[1].yield_count, 16);

  const ReadRecipes lower = read_json_ld(page_bytes("lower_case_type.html"));
  // A Recipe that is not taken in is still reported by its name, so the page gives one recipe and
  // one skipped name.
  EXPECT_EQ(lower.skipped, std::vector<std::string>{"Wheaten Scones"});
  EXPECT_EQ(lower.recipes.at(0).yield, "1 loaf");
  EXPECT_EQ(lower.recipes.at(0).author, "Home Baking Notes");
}

TEST(OwnJsonLd, TheMethodIsWrittenInSectionsOnlyWhereItHasThem) {
  OwnRecipe recipe;
  recipe.name = "Pie";
  recipe.ingredients = {"pastry"};
  recipe.method = {{"", {"Roll."}}};
  // Both sides are compared as JSON values, so neither the order of the members nor the spacing
  // matters.
  EXPECT_EQ(own_recipe_json_ld(recipe)["recipeInstructions"],
            nlohmann::json::parse(R"([{"@type":"HowToStep","text":"Roll."}])"));
  // "Bake." has no heading but follows a section. It must stay behind "Filling" as a plain step,
  // and the round trip below must give it back as a part of its own, not as a third step of the
  // filling.
  recipe.method = {{"", {"Roll."}}, {"Filling", {"Stir.", "Pour."}}, {"", {"Bake."}}};
  EXPECT_EQ(own_recipe_json_ld(recipe)["recipeInstructions"], nlohmann::json::parse(R"([
    {"@type":"HowToStep","text":"Roll."},
    {"@type":"HowToSection","name":"Filling","itemListElement":[
      {"@type":"HowToStep","text":"Stir."},{"@type":"HowToStep","text":"Pour."}]},
    {"@type":"HowToStep","text":"Bake."}])"));
  expect_same(recipe, read_back(recipe));
}

// Texts that hold what looks like markup once read, and yields whose words
// count otherwise than the page did, come back as they were.
TEST(OwnJsonLd, TextsThatLookLikeMarkupAndCountsComeBack) {
  // In a raw string the \n reaches the JSON parser as an escape and becomes a line feed there. The
  // yield's 6 stands only in the first entry, not in the words, so it has to be written beside
  // them. The ftp "url" is no web address but takes up that name, which sets up the case where the
  // source goes back under "@id".
  const ReadRecipes read = read_json_ld(R"({"@type":"Recipe",
    "name":"Salt &#38;amp; <b>pepper</b> &amp;lt;3 &#38;lt;b&#62; & &#x26;copy",
    "description":"a&#60;b&#62;c\n\n2 &lt; 3",
    "recipeYield":["6","One 9-inch pie"],
    "recipeIngredient":["1 &#38;#189; cups","&#38;nbsp;x"],
    "recipeInstructions":[{"@type":"HowToSection","name":"&#60;i&#62;","itemListElement":["&#38;NewLine;"]}],
    "url":"ftp://no", "@id":"HTTPS://bake.example/pie"})");
  ASSERT_EQ(read.recipes.size(), 1u) << read.fault;
  const OwnRecipe& recipe = read.recipes[0];
  // "&#38;amp;" is read as the plain text "&amp;" and must not be read once more into "&", while
  // the <b> tags around "pepper" are dropped. Writing has to escape what is left, or "&lt;b>"
  // would come back as "<b>" and be taken for a tag.
  EXPECT_EQ(recipe.name, "Salt &amp; pepper <3 &lt;b> & &copy");
  EXPECT_EQ(recipe.yield_count, 6);
  // The exact texts are checked for the name alone; the other fields are held to what the first
  // reading gave.
  expect_same(recipe, read_back(recipe));
}

}  // namespace
}  // namespace shelf
