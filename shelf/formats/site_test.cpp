// The cookbook site's pages, from a small cookbook with the shapes own
// recipes bring: markup in a title, a script's end in a step, Unicode.
#include "shelf/formats/site.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "shelf/formats/html_text.h"

namespace shelf {
namespace {

// A two-recipe cookbook is turned into the site's files, and the tests search the text of those
// files for exact pieces of HTML. The first recipe is plain, with an unnamed and a named group of
// steps; the second puts tags, quotes, an ampersand and accented letters into its texts. The
// JSON-LD comes from a simple function instead of the real export, so what is checked is how the
// site embeds it.
Cookbook small_book() {
  CookbookRecipe cake{"cakes/29",
                      "CARROT CAKE",
                      "1 cake",
                      "",
                      {"2 cups Flour", "4 Eggs"},
                      {{"", {"Mix."}}, {"FROSTING", {"Beat & spread."}}},
                      "",
                      ""};
  CookbookRecipe own{"mine/1",
                     "<script>alert(1)</script> Crème brûlée",
                     "",
                     "",
                     {"1 l crème", "</script><b>x</b>"},
                     {{"", {"Heat to 80 °C; don't boil."}}},
                     "Zoë \"Z\" O'Brien",
                     "https://example.org/?a=1&b=2"};
  return {"Ovencraftworks",
          {{"Cakes and Frosting", "cakes", false, {cake}}, {"My Recipes", "mine", true, {own}}}};
}

// The title goes in without JSON escaping, so titles used here must hold no quote or backslash.
// Its angle brackets stay raw on purpose of the check: making them harmless is left to the site.
std::string json_ld_stand_in(const CookbookRecipe& recipe) {
  return "{\"name\": \"" + recipe.title + "\"}";
}

// The reference points into the vector passed in, so the caller has to keep that vector in a
// variable while it uses the text.
const ExportFile& file_named(const std::vector<ExportFile>& files, std::string_view name) {
  const auto found = std::ranges::find(files, name, &ExportFile::name);
  if (found == files.end()) ADD_FAILURE() << "no file " << name;
  return *found;
}

std::size_t occurrences(std::string_view text, std::string_view what) {
  std::size_t count = 0;
  // The search resumes one byte further, so overlapping matches count too: "aa" is found twice in
  // "aaa".
  for (auto at = text.find(what); at != std::string_view::npos; at = text.find(what, at + 1)) {
    ++count;
  }
  return count;
}

TEST(HtmlText, MarkupCharactersAndControlsAreNeverWrittenRaw) {
  // The escape character 0x1B comes out as U+FFFD, the bytes EF BF BD, while the tab is kept.
  EXPECT_EQ(html_escaped("a & <b> \"c\" 'd' é\x1b\t"),
            "a &amp; &lt;b&gt; &quot;c&quot; &#39;d&#39; é\xEF\xBF\xBD\t");
  EXPECT_EQ(script_safe_json(R"({"a": "</script><!-- & -->"})"),
            R"({"a": "\u003c/script\u003e\u003c!-- \u0026 --\u003e"})");
}

TEST(Site, FilesAreNamedFromTheRecipesNames) {
  std::vector<std::string> names;
  for (const ExportFile& file : cookbook_site(small_book(), json_ld_stand_in))
    names.push_back(file.name);
  // Comparing whole vectors fixes the order as well: each part's page comes directly before the
  // pages of its recipes.
  EXPECT_EQ(names,
            (std::vector<std::string>{"style.css", "index.html", "cakes.html", "cakes-29.html",
                                      "mine.html", "mine-1.html", "book.html"}));
}

TEST(Site, EveryPageHasOneH1TheLandmarksAndThePolicyAndNoRawMarkupFromTheRecipes) {
  for (const ExportFile& file : cookbook_site(small_book(), json_ld_stand_in)) {
    if (file.name == "style.css") continue;
    SCOPED_TRACE(file.name);
    EXPECT_EQ(occurrences(file.text, "<h1>"), 1u);
    for (std::string_view part :
         {"<html lang=\"en\">", "<meta charset=\"utf-8\">", "script-src 'none'", "<header>",
          "<nav ", "<main id=\"main\">", "<footer>", "href=\"#main\""}) {
      EXPECT_NE(file.text.find(part), std::string::npos) << part;
    }
    // The site's own JSON-LD element has a type attribute, so a bare script tag could only come
    // from the recipe's title, and a closing tag directly followed by a bracket only from its
    // second ingredient.
    EXPECT_EQ(file.text.find("<script>"), std::string::npos);
    EXPECT_EQ(file.text.find("</script><"), std::string::npos);
    EXPECT_EQ(file.text.find("<b>"), std::string::npos);
  }
}

TEST(Site, ARecipePageCarriesItsTextAndItsJsonLdMadeSafe) {
  const auto files = cookbook_site(small_book(), json_ld_stand_in);
  const std::string& own = file_named(files, "mine-1.html").text;
  EXPECT_NE(own.find("<script type=\"application/ld+json\">\n{\"name\": \"\\u003cscript\\u003e"
                     "alert(1)\\u003c/script\\u003e Crème brûlée\"}\n</script>"),
            std::string::npos);
  EXPECT_NE(own.find("<h1>&lt;script&gt;alert(1)&lt;/script&gt; Crème brûlée</h1>"),
            std::string::npos);
  EXPECT_NE(own.find("By Zoë &quot;Z&quot; O&#39;Brien"), std::string::npos);
  EXPECT_NE(own.find("a=1&amp;b=2"), std::string::npos);
  const std::string& cake = file_named(files, "cakes-29.html").text;
  // The newlines between the tags are part of what is searched for, so a change in the site's
  // layout of lines fails here too.
  EXPECT_NE(cake.find("<h2>Ingredients</h2>\n<ul>\n<li>2 cups Flour</li>"), std::string::npos);
  EXPECT_NE(cake.find("<h3>FROSTING</h3>\n<ol>\n<li>Beat &amp; spread.</li>"), std::string::npos);
  EXPECT_NE(cake.find("<a href=\"cakes.html\">Cakes and Frosting</a>"), std::string::npos);
  // The book page holds every recipe, a heading level lower.
  const std::string& book = file_named(files, "book.html").text;
  EXPECT_EQ(occurrences(book, "<article class=\"recipe\">"), 2u);
  EXPECT_NE(book.find("<h2>CARROT CAKE</h2>"), std::string::npos);
  EXPECT_NE(file_named(files, "mine.html").text.find("<a href=\"mine-1.html\">&lt;script&gt;"),
            std::string::npos);
}

}  // namespace
}  // namespace shelf
