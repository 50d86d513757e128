// The word index in a store's database, with own recipes as imports write
// them: the words a recipe is found by (stems, accents, every word), the index
// kept as the recipes change, and the words that FTS5 would read as syntax.
#include "shelf/library/full_text.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>

namespace shelf {
namespace {

namespace fs = std::filesystem;

OwnRecipe own_recipe(int number, std::string name, std::vector<std::string> ingredients,
                     std::vector<std::string> steps) {
  OwnRecipe recipe;
  recipe.number = number;
  recipe.name = std::move(name);
  recipe.ingredients = std::move(ingredients);
  recipe.method = {{"", std::move(steps)}};
  return recipe;
}

std::vector<OwnRecipe> three_recipes() {
  return {
      own_recipe(1, "Crème Brûlée", {"2 cups heavy cream", "5 egg yolks", "½ cup sugar"},
                 {"Heat the oven to 325°F.", "Whisk the yolks and sugar AND fold in the cream."}),
      own_recipe(2, "Lemon Icing", {"1 cup powdered sugar", "2 tbsp. lemon juice"},
                 {"Stir until smooth; ice the cooled cake."}),
      own_recipe(4, "Applesauce Bars", {"1 cup applesauce", "2 eggs, beaten"},
                 {"Bake near the top of the oven, 25 minutes."}),
  };
}

// A store's database in a folder of its own, with the three recipes indexed.
class WordIndex : public testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/ovencraft-index-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    folder_ = pattern;
    open();
    ASSERT_TRUE(create_word_index(db_));
    for (const OwnRecipe& recipe : three_recipes()) ASSERT_TRUE(index_own_recipe(db_, recipe));
  }
  void TearDown() override {
    sqlite3_close(db_);
    fs::remove_all(folder_);
  }
  void open(int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE) {
    sqlite3_close(db_);
    db_ = nullptr;
    ASSERT_EQ(sqlite3_open_v2((folder_ / "recipes.sqlite3").c_str(), &db_, flags, nullptr),
              SQLITE_OK);
  }
  // The numbers of the recipes found, or {-1} when the search failed.
  std::vector<int> found(const std::vector<std::string>& words,
                         SearchIn where = SearchIn::title_and_text) const {
    const auto pieces = find_words(db_, words, where);
    if (!pieces) return {-1};
    std::vector<int> numbers;
    for (const FoundPiece& piece : *pieces) numbers.push_back(piece.recipe);
    return numbers;
  }

  fs::path folder_;
  sqlite3* db_ = nullptr;
};

TEST_F(WordIndex, ARecipeHoldsAWordByItsStemInAnyCaseAndAccent) {
  struct Case {
    std::vector<std::string> words;
    SearchIn where;
    std::vector<int> found;
    const char* first_shown;  // of the first recipe found
  };
  const auto text = SearchIn::title_and_text;
  const auto ingredients = SearchIn::ingredients;
  const Case cases[] = {
      {{"creme"}, text, {1}, "Crème Brûlée"},
      {{"CRÈME", "brulee"}, text, {1}, "Crème Brûlée"},
      {{"eggs"}, text, {1, 4}, "5 egg yolks"},
      {{"ice"}, text, {2}, "Stir until smooth; ice the cooled cake."},
      {{"icings"}, text, {2}, "Stir until smooth; ice the cooled cake."},
      {{"yolk", "oven"}, text, {1}, "5 egg yolks"},
      {{"oven"}, text, {1, 4}, "Heat the oven to 325°F."},
      {{"sugar", "lemon"}, text, {2}, "1 cup powdered sugar"},
      {{"apple"}, text, {}, ""},  // "Applesauce" is another word
      {{"applesauce", "lemon"}, text, {}, ""},
      {{"325"}, text, {1}, "Heat the oven to 325°F."},
      {{"eggs"}, ingredients, {1, 4}, "5 egg yolks"},
      {{"lemon"}, ingredients, {2}, "2 tbsp. lemon juice"},
      {{"icing"}, ingredients, {}, ""},  // a title is no ingredient
      {{"oven"}, ingredients, {}, ""},
  };
  for (const Case& c : cases) {
    const std::string named = c.words[0] + (c.where == ingredients ? " in the ingredients" : "");
    EXPECT_EQ(found(c.words, c.where), c.found) << named;
    const auto pieces = find_words(db_, c.words, c.where);
    ASSERT_TRUE(pieces) << named;
    if (!c.found.empty()) {
      EXPECT_EQ(pieces->front().text, c.first_shown) << named;
    }
  }
  // However many words are typed (more than SQLite's compound queries take).
  std::vector<std::string> many(600, "oven");
  many.emplace_back("yolks");
  EXPECT_EQ(found(many), std::vector<int>{1});
}

TEST_F(WordIndex, WordsThatFts5ReadsAsSyntaxAreWords) {
  struct Case {
    const char* word;
    std::vector<int> found;
  };
  const Case cases[] = {
      {"AND", {1}},   // an operator, were it not quoted
      {"NEAR", {4}},  // the NEAR group's name
      {"OR", {}},     // no recipe says "or"
      {"NOT", {}},
      {"app*", {}},        // not the start of "applesauce"
      {"text:cream", {}},  // not "cream" in the column text
      {"^cream", {1}},     // the word cream, anywhere
      {"-sugar", {1, 2}},  // not a column filter's "-"
      {"\"cream", {1}},    // a quote of its own is no quote
      {"cream\"", {1}},
      {"(cream", {1}},
      {"NEAR(lemon sugar)", {}},  // the words "near lemon sugar" in a row
      {"lemon juice\" OR \"oven", {}},
      {"{text}", {}},
      {"+", {}},  // no word at all, and no fault
  };
  for (const Case& c : cases) EXPECT_EQ(found({c.word}), c.found) << c.word;
  // A word with marks inside is its words in a row.
  EXPECT_EQ(found({"lemon-juice"}), std::vector<int>{2});
  EXPECT_EQ(found({"juice-lemon"}), std::vector<int>{});
}

TEST_F(WordIndex, TheIndexChangesWithTheRecipesAndIsKeptInTheStore) {
  EXPECT_TRUE(create_word_index(db_));  // already there
  open();
  EXPECT_EQ(found({"oven"}), (std::vector<int>{1, 4}));
  ASSERT_TRUE(unindex_own_recipe(db_, 1));
  EXPECT_TRUE(unindex_own_recipe(db_, 9));  // none of that number
  EXPECT_EQ(found({"oven"}), std::vector<int>{4});
  EXPECT_EQ(found({"creme"}), std::vector<int>{});
  // A recipe indexed again is indexed as it is now.
  OwnRecipe changed = three_recipes()[2];
  changed.method[0].steps[0] = "Bake on the middle rack.";
  ASSERT_TRUE(index_own_recipe(db_, changed));
  EXPECT_EQ(found({"oven"}), std::vector<int>{});
  EXPECT_EQ(found({"rack"}), std::vector<int>{4});

  // Made anew from the recipes alone: the old rows go, a recipe's new words come.
  std::vector<OwnRecipe> recipes = three_recipes();
  recipes[1].ingredients.emplace_back("1 tsp. grated lemon zest, from a Meyer lemon");
  recipes.erase(recipes.begin() + 2);
  ASSERT_TRUE(reindex_own_recipes(db_, recipes));
  EXPECT_EQ(found({"creme"}), std::vector<int>{1});
  EXPECT_EQ(found({"oven"}), std::vector<int>{1});
  EXPECT_EQ(found({"meyer", "zest"}, SearchIn::ingredients), std::vector<int>{2});
  EXPECT_EQ(found({"applesauce"}), std::vector<int>{});

  // A store made before the index has none until it is made.
  fs::remove(folder_ / "recipes.sqlite3");
  open();
  EXPECT_EQ(found({"creme"}), std::vector<int>{-1});
  ASSERT_TRUE(reindex_own_recipes(db_, three_recipes()));
  EXPECT_EQ(found({"creme"}), std::vector<int>{1});
}

TEST_F(WordIndex, AFaultIsReturned) {
  open(SQLITE_OPEN_READONLY);
  EXPECT_FALSE(index_own_recipe(db_, three_recipes()[0]));
  EXPECT_FALSE(unindex_own_recipe(db_, 1));
  EXPECT_FALSE(reindex_own_recipes(db_, three_recipes()));
  EXPECT_NE(std::string(sqlite3_errmsg(db_)).find("readonly"), std::string::npos)
      << sqlite3_errmsg(db_);
  EXPECT_EQ(found({"creme"}), std::vector<int>{1});
}

TEST(WordIndexTerms, AWordIsItsStemsAndEachOfItsFormsHoldsTheStart) {
  EXPECT_EQ(index_terms("Crème Icings, 2½ CUPS"),
            (std::vector<std::string>{"creme", "ic", "2½", "cup"}));
  EXPECT_EQ(index_terms("& — ©"), std::vector<std::string>{});
  // The own file is searched by the starts, so every form must hold its term's.
  for (const char* word :
       {"cherries", "cherry", "icing", "eggs", "a", "hoping", "hopping", "possibility", "sensibly",
        "relational", "conditional", "happiness", "generalization", "stirred", "quickly"}) {
    const auto terms = index_terms(word);
    ASSERT_EQ(terms.size(), 1u) << word;
    EXPECT_TRUE(std::string_view(word).starts_with(term_start(terms[0])))
        << word << " is kept as " << terms[0];
    EXPECT_FALSE(term_start(terms[0]).empty()) << word;
  }
}

TEST(WordIndexMemory, AnIndexInMemoryIsSearchedAsAStoredOne) {
  MemoryIndex index;
  const std::vector<Piece> pieces = {{PieceKind::title, "CHERRY BLINKS"},
                                     {PieceKind::line, "1/3 cup chopped Cherries."}};
  index.add(7, pieces);
  const auto found = index.find({"cherries"}, SearchIn::title_and_text);
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0].recipe, 7);
  EXPECT_EQ(found[0].text, "1/3 cup chopped Cherries.");
}

}  // namespace
}  // namespace shelf
