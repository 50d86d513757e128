// The names are looked up as the other commands look them up
// (shelf/library/names.h); the recipes' marks and their collections' names
// are reached in one place, reached(), through the library.
#include "shelf/formats/cookbook.h"

#include <algorithm>
#include <cctype>
#include <nlohmann/json.hpp>

#include "catalogue/ingredients.h"
#include "catalogue/recipe_file.h"
#include "shelf/formats/book_layout.h"
#include "shelf/formats/method.h"
#include "shelf/kitchen/scaled_recipe.h"
#include "shelf/kitchen/scaling.h"
#include "shelf/library/library.h"
#include "shelf/library/names.h"

namespace shelf {

namespace {

// What the collections hold of a recipe beyond its lines.
struct Reached {
  // Both members borrow, a reference and a view, so a Reached must not outlive what the library
  // handed out.
  const catalogue::RecipeMarks& marks;
  std::string_view collection_name;
};

Reached reached(const Library& library, const RecipeRef& ref) {
  return {library.recipe_marks(ref), library.collection_name(ref.category)};
}

std::string scaled(const catalogue::MarkedIngredient& ingredient,
                   const std::optional<CookbookScale>& scale) {
  // Without a scale the text goes through unchanged, so callers need no case of their own for an
  // unscaled cookbook.
  if (!scale) return std::string(ingredient.text);
  return scaled_ingredient(ingredient.text, scale->factor,
                           ingredient.whole_count ? Count::whole : Count::any);
}

std::vector<CookbookSection> method_of(const catalogue::Recipe& recipe,
                                       const catalogue::RecipeMarks& marks,
                                       const std::optional<CookbookScale>& scale) {
  std::vector<CookbookSection> sections;
  // Parts and steps are taken by non-const reference because the loop moves the names out and
  // rewrites the pieces in place before step_text() joins them.
  for (RecipePart& part : recipe_method(recipe, marks)) {
    CookbookSection section{std::move(part.name), {}};
    for (Step& step : part.steps) {
      if (step.list_only) continue;  // the list of ingredients holds them
      for (StepPiece& piece : step.pieces) {
        // Only a piece that points to an ingredient is replaced, by the same function that fills
        // the ingredient list, so the list and the steps show the same amounts. The words between
        // ingredients stay as they are.
        if (piece.ingredient) piece.text = scaled(*piece.ingredient, scale);
      }
      section.steps.push_back(step_text(step));
    }
    // A part whose steps were all list_only is dropped if it has no name either; a named one
    // stays, with an empty list of steps.
    if (!section.steps.empty() || !section.name.empty()) sections.push_back(std::move(section));
  }
  return sections;
}

CookbookRecipe cookbook_recipe(const RecipeRef& ref, const Reached& reach,
                               const std::optional<CookbookScale>& scale) {
  const catalogue::Recipe& recipe = *ref.recipe;
  // The values are matched to the fields by position, so they must keep the order in which
  // CookbookRecipe declares them. The last two, author and source, stay empty for the book's
  // recipes.
  CookbookRecipe made{ref.name(),
                      std::string(recipe.title),
                      std::string(reach.marks.yield),
                      scale ? scale_note(scale->typed) : "",
                      {},
                      {},
                      {},
                      {}};
  // The marks run parallel to the recipe's lines, line i of one belonging to line i of the other;
  // the loop ends with the shorter of the two. One line may give several ingredients, or none.
  for (std::size_t i = 0; i < recipe.lines.size() && i < reach.marks.lines.size(); ++i) {
    if (!recipe.lines[i].on_paper()) continue;
    for (const catalogue::MarkedIngredient& ingredient : reach.marks.lines[i]) {
      made.ingredients.push_back(scaled(ingredient, scale));
    }
  }
  made.method = method_of(recipe, reach.marks, scale);
  return made;
}

// What a yield makes, without the word that says it makes it ("Makes 12
// popovers", "Yield: 8"), as the book's yields are given.
std::string yield_count_words(std::string_view yield) {
  // Only the yield's letters are lowered for the comparison, so a word added here must be in lower
  // case, with its blank at the end.
  for (const std::string_view word : {"makes ", "yield: ", "yields ", "yield "}) {
    // std::equal gets no end for the yield, so the length has to be checked first or it could read
    // past the text. Being strictly longer also means that something is left after the word:
    // "Makes 12 popovers" gives "12 popovers".
    const bool says_it = yield.size() > word.size() &&
                         std::equal(word.begin(), word.end(), yield.begin(), [](char a, char b) {
                           return a == std::tolower(static_cast<unsigned char>(b));
                         });
    if (says_it) return std::string(yield.substr(word.size()));
  }
  // A yield that starts with none of these words, such as "6 ramekins", is returned whole.
  return std::string(yield);
}

// An own recipe as it is kept, its texts as written whatever the terminal
// shows, each ingredient whole.
CookbookRecipe own_cookbook_recipe(const RecipeRef& ref, const OwnRecipe& own,
                                   const std::optional<CookbookScale>& scale) {
  CookbookRecipe made;
  made.name = ref.name();
  // The title is in capitals and keeps only what fits on one line of the book, in the default
  // UTF-8; the ingredients and steps below are not wrapped or cut.
  made.title = book_title(own.name);
  made.yield = yield_count_words(own.yield);
  made.note = scale ? scale_note(scale->typed) : "";
  made.author = own.author;
  made.source = own.source;
  for (const std::string& ingredient : own.ingredients) {
    made.ingredients.push_back(scale ? scaled_ingredient(ingredient, scale->factor, Count::any)
                                     : ingredient);
  }
  for (const MethodPart& part : own.method) made.method.push_back({part.heading, part.steps});
  return made;
}

// The recipes the names give, or the fault of the first that gives none.
std::optional<CookbookFault> gather(const Library& library,
                                    const std::vector<std::string_view>& names,
                                    std::vector<RecipeRef>& recipes) {
  // With no names the loop below does nothing, but the sorting and the removal of duplicates still
  // run on the whole list.
  if (names.empty()) recipes = library.all_recipes();
  for (std::string_view name : names) {
    // A category is tried before a recipe, so a word that names a category stands for all its
    // recipes.
    if (const auto category = category_named(name)) {
      const std::vector<RecipeRef> of = library.recipes_of(*category);
      if (of.empty()) return CookbookFault{CookbookFault::Kind::no_own_recipes, "mine", {}};
      recipes.insert(recipes.end(), of.begin(), of.end());
      continue;
    }
    const std::vector<RecipeRef> found = library.recipes_named(name);
    if (found.size() == 1) {
      recipes.push_back(found[0]);
      continue;
    }
    // No match is unknown and leaves `meant` empty; two or more are ambiguous and `meant` lists
    // them. The recipes gathered so far stay in the output, so a caller must look at the fault
    // before using them.
    CookbookFault fault{
        found.empty() ? CookbookFault::Kind::unknown : CookbookFault::Kind::ambiguous,
        std::string(name),
        {}};
    for (const RecipeRef& ref : found) fault.meant.push_back(ref.name());
    return fault;
  }
  const auto place = [](const RecipeRef& ref) { return std::pair(ref.category, ref.number); };
  // Sorting has to come before std::unique, which removes only neighbours. For "cakes/29", "pies",
  // "CARROT CAKE" the same cake is found twice, the sort puts both side by side and one is
  // dropped. The order by category is also what cookbook_named() builds its parts from.
  std::ranges::sort(recipes, {}, place);
  const auto same = [&](const RecipeRef& a, const RecipeRef& b) { return place(a) == place(b); };
  recipes.erase(std::unique(recipes.begin(), recipes.end(), same), recipes.end());
  return {};
}

}  // namespace

NamedCookbook cookbook_named(const Library& library, const std::vector<std::string_view>& names,
                             const std::optional<CookbookScale>& scale) {
  NamedCookbook named{{"Ovencraftworks", {}}, {}};
  std::vector<RecipeRef> recipes;
  named.fault = gather(library, names, recipes);
  // On a fault the book has its title but no parts.
  if (named.fault) return named;
  for (const RecipeRef& ref : recipes) {
    const Reached reach = reached(library, ref);
    std::vector<CookbookPart>& parts = named.book.parts;
    const std::string_view word = category_name(ref.category).word;
    // Comparing with the last part is enough because the recipes come sorted by category; in
    // another order a category could open a second part.
    if (parts.empty() || parts.back().word != word) {
      parts.push_back({std::string(reach.collection_name),
                       std::string(word),
                       ref.category == catalogue::kOwnCategory,
                       {}});
    }
    // Null for the book's own categories, which sends the recipe through cookbook_recipe(); only a
    // recipe found among the user's own takes the other way.
    const OwnRecipe* own =
        ref.category == catalogue::kOwnCategory ? library.own_recipe(ref.number) : nullptr;
    parts.back().recipes.push_back(own ? own_cookbook_recipe(ref, *own, scale)
                                       : cookbook_recipe(ref, reach, scale));
  }
  return named;
}

nlohmann::json cookbook_json(const Cookbook& book) {
  // Starting from array() makes an empty list come out as [] where a default json value would be
  // null. The inner arrays below do the same.
  nlohmann::json parts = nlohmann::json::array();
  for (const CookbookPart& part : book.parts) {
    nlohmann::json recipes = nlohmann::json::array();
    for (const CookbookRecipe& recipe : part.recipes) {
      nlohmann::json method = nlohmann::json::array();
      for (const CookbookSection& section : recipe.method) {
        method.push_back({{"name", section.name}, {"steps", section.steps}});
      }
      // A braced list made only of pairs that begin with a string becomes a JSON object. Each key
      // is written even if its value is empty, so a reader need not test for missing ones.
      recipes.push_back({{"name", recipe.name},
                         {"title", recipe.title},
                         {"yield", recipe.yield},
                         {"note", recipe.note},
                         {"ingredients", recipe.ingredients},
                         {"method", std::move(method)},
                         {"author", recipe.author},
                         {"source", recipe.source}});
    }
    parts.push_back({{"name", part.name},
                     {"word", part.word},
                     {"own", part.own},
                     {"recipes", std::move(recipes)}});
  }
  return {{"title", book.title}, {"parts", std::move(parts)}};
}

}  // namespace shelf
