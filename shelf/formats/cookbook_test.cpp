// The cookbook of the whole book and of names, and its JSON form.
#include "shelf/formats/cookbook.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "shelf/library/library.h"

namespace shelf {
namespace {

// The result points into `book`, so the book must outlive it; null means that no part holds a
// recipe of that name.
const CookbookRecipe* find(const Cookbook& book, std::string_view name) {
  for (const CookbookPart& part : book.parts) {
    for (const CookbookRecipe& recipe : part.recipes) {
      if (recipe.name == name) return &recipe;
    }
  }
  return nullptr;
}

TEST(Cookbook, TheWholeBookHoldsEveryRecipeWithItsIngredientsAndSteps) {
  // An empty list of names asks for everything. the_book() brings no own recipes, so each part
  // must be one of the book's categories.
  const NamedCookbook named = cookbook_named(the_book(), {});
  ASSERT_FALSE(named.fault);
  const Cookbook& book = named.book;
  EXPECT_EQ(book.title, "Ovencraftworks");
  ASSERT_EQ(book.parts.size(), 6u);
  std::size_t recipes = 0;
  for (const CookbookPart& part : book.parts) {
    EXPECT_FALSE(part.own);
    for (const CookbookRecipe& recipe : part.recipes) {
      ++recipes;
      EXPECT_FALSE(recipe.title.empty());
      EXPECT_FALSE(recipe.ingredients.empty()) << recipe.name;
      EXPECT_FALSE(recipe.method.empty()) << recipe.name;
      // A recipe's name is its part's word, a slash and its number, which ties each recipe to the
      // part it was put in.
      EXPECT_TRUE(recipe.name.starts_with(part.word + "/")) << recipe.name;
    }
  }
  EXPECT_EQ(recipes, 92u);
  EXPECT_EQ(book.parts[4].name, "Cakes and Frosting");
  EXPECT_EQ(book.parts[4].word, "cakes");
  const CookbookRecipe* carrot = find(book, "cakes/29");
  // The assertion ends the test here on a null pointer, before the next line would follow it.
  ASSERT_NE(carrot, nullptr);
  EXPECT_EQ(carrot->title, "CARROT CAKE");
  // The book's own spellings, as its ingredient marks have them.
  const CookbookRecipe* peanut = find(book, "snacks/3");
  ASSERT_NE(peanut, nullptr);
  // at() throws if the list is shorter than six entries, so a missing ingredient fails the test
  // instead of reading past the end.
  EXPECT_EQ(peanut->ingredients.at(5), "1 tesp. Vanilla");
}

TEST(Cookbook, NamesGiveTheirPartsInTheBooksOrderEachRecipeOnce) {
  const NamedCookbook named =
      cookbook_named(the_book(), {"cakes/29", "pies", "CARROT CAKE", "fudge/1"});
  ASSERT_FALSE(named.fault);
  ASSERT_EQ(named.book.parts.size(), 3u);
  EXPECT_EQ(named.book.parts[0].word, "fudge");
  EXPECT_EQ(named.book.parts[1].word, "cakes");
  ASSERT_EQ(named.book.parts[1].recipes.size(), 1u);
  EXPECT_EQ(named.book.parts[2].word, "pies");
  EXPECT_GT(named.book.parts[2].recipes.size(), 1u);
}

TEST(Cookbook, ANameOfNothingOrOfSeveralIsItsFault) {
  // The first name is good and only the second fails, so the fault must carry the name that gave
  // nothing, not the first of the list.
  const NamedCookbook unknown = cookbook_named(the_book(), {"cakes", "no such cake"});
  ASSERT_TRUE(unknown.fault);
  EXPECT_EQ(unknown.fault->kind, CookbookFault::Kind::unknown);
  EXPECT_EQ(unknown.fault->name, "no such cake");
  // "mine" is known as a category even when it is empty, so the fault is no_own_recipes and not
  // unknown.
  const NamedCookbook none = cookbook_named(the_book(), {"mine"});
  ASSERT_TRUE(none.fault);
  EXPECT_EQ(none.fault->kind, CookbookFault::Kind::no_own_recipes);
}

TEST(Cookbook, AScaledRecipeScalesItsIngredientsInTheListAndTheSteps) {
  const NamedCookbook plain = cookbook_named(the_book(), {"cakes/29"});
  const NamedCookbook doubled =
      cookbook_named(the_book(), {"cakes/29"}, CookbookScale{Amount(2), "2"});
  const CookbookRecipe& once = plain.book.parts.at(0).recipes.at(0);
  const CookbookRecipe& twice = doubled.book.parts.at(0).recipes.at(0);
  EXPECT_TRUE(once.note.empty());
  EXPECT_EQ(twice.note, "Scaled by 2: the pan size and the times are the original's.");
  // Scaling rewrites entries but neither adds nor drops any, so the sizes must agree even though
  // the contents differ.
  ASSERT_EQ(once.ingredients.size(), twice.ingredients.size());
  EXPECT_NE(once.ingredients, twice.ingredients);
  EXPECT_EQ(once.method.size(), twice.method.size());
}

TEST(Cookbook, ItsJsonHoldsEveryPartAndRecipe) {
  // The book is taken out of the temporary result into an object of its own, so it can still be
  // compared with the JSON below.
  const Cookbook book = cookbook_named(the_book(), {"cakes/29"}).book;
  const nlohmann::json json = cookbook_json(book);
  EXPECT_EQ(json["title"], "Ovencraftworks");
  ASSERT_EQ(json["parts"].size(), 1u);
  const auto& recipe = json["parts"][0]["recipes"][0];
  EXPECT_EQ(json["parts"][0]["name"], "Cakes and Frosting");
  EXPECT_EQ(json["parts"][0]["own"], false);
  EXPECT_EQ(recipe["title"], "CARROT CAKE");
  EXPECT_EQ(recipe["ingredients"].size(), book.parts[0].recipes[0].ingredients.size());
  EXPECT_EQ(recipe["method"][0]["steps"][0], book.parts[0].recipes[0].method[0].steps[0]);
  // A recipe of the book has no author, yet the key must be there, with an empty text.
  EXPECT_TRUE(recipe.contains("author"));
}

// An own recipe goes into the book as it is kept, whatever the terminal shows:
// its Unicode text, each ingredient whole, its author and source.
TEST(Cookbook, AnOwnRecipeIsTakenAsItIsKept) {
  OwnRecipe own;
  own.number = 3;
  own.name = "Crème brûlée";
  // The leading "Makes" must be gone from the cookbook's yield, which leaves "6 ramekins".
  own.yield = "Makes 6 ramekins";
  // The second ingredient is 126 characters, well over the 76 columns of a book line. It must come
  // back as one uncut entry, which shows that the text does not go through the wrapped layout.
  own.ingredients = {"2 cups cream", std::string(120, 'x') + " sugar"};
  own.method = {{"", {"Bake at 150°C."}}, {"Topping", {"Burn the sugar."}}};
  own.author = "Anne";
  own.source = "https://example.org/creme";
  // With one own recipe in the library, "mine" now gives a part; its number 3 makes the name
  // "mine/3".
  const Library library({own});
  const NamedCookbook named = cookbook_named(library, {"mine"});
  ASSERT_FALSE(named.fault);
  ASSERT_EQ(named.book.parts.size(), 1u);
  EXPECT_TRUE(named.book.parts[0].own);
  const CookbookRecipe& recipe = named.book.parts[0].recipes.at(0);
  EXPECT_EQ(recipe.name, "mine/3");
  EXPECT_EQ(recipe.title, "CRÈME BRÛLÉE");
  EXPECT_EQ(recipe.yield, "6 ramekins");
  EXPECT_EQ(recipe.ingredients, own.ingredients);
  ASSERT_EQ(recipe.method.size(), 2u);
  EXPECT_EQ(recipe.method[1].name, "Topping");
  EXPECT_EQ(recipe.method[0].steps, std::vector<std::string>{"Bake at 150°C."});
  EXPECT_EQ(recipe.author, "Anne");
  EXPECT_EQ(recipe.source, "https://example.org/creme");
}

}  // namespace
}  // namespace shelf
