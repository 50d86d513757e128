// The book's index, made in memory from the compiled catalogue for each
// search and searched at once.
#include "shelf/library/search.h"

namespace shelf {

namespace {

// The book's recipes in its order: by category, then by number.
std::vector<RecipeRef> book_recipes() {
  std::vector<RecipeRef> all;
  for (const catalogue::Category& category : catalogue::the_catalogue().categories) {
    for (int n = 1; n <= category.recipe_count(); ++n) {
      all.push_back({category.number, n, &category.recipe(n)});
    }
  }
  return all;
}

}  // namespace

std::vector<Piece> page_pieces(const catalogue::Recipe& recipe, SearchIn where,
                               std::span<const catalogue::LineIngredients> ingredients) {
  std::vector<Piece> pieces;
  if (where == SearchIn::ingredients) {
    for (std::string_view ingredient : catalogue::paper_ingredients(recipe, ingredients)) {
      pieces.push_back({PieceKind::ingredient, ingredient});
    }
    return pieces;
  }
  pieces.reserve(recipe.lines.size() + 1);
  pieces.push_back({PieceKind::title, recipe.title});
  for (const catalogue::RecipeLine& line : recipe.lines) {
    if (line.on_paper()) pieces.push_back({PieceKind::line, line.text});
  }
  return pieces;
}

std::vector<RecipeRef> add_book(MemoryIndex& index, SearchIn where) {
  std::vector<RecipeRef> book = book_recipes();
  for (std::size_t i = 0; i < book.size(); ++i) {
    const RecipeRef& ref = book[i];
    index.add(
        static_cast<int>(i),
        page_pieces(*ref.recipe, where, catalogue::recipe_marks(ref.category, ref.number).lines));
  }
  return book;
}

std::vector<Found> search(const std::vector<std::string>& words, SearchIn where) {
  MemoryIndex index;
  const std::vector<RecipeRef> book = add_book(index, where);
  std::vector<Found> found;
  for (FoundPiece& piece : index.find(words, where)) {
    found.push_back({book[static_cast<std::size_t>(piece.recipe)], std::move(piece.text)});
  }
  return found;
}

}  // namespace shelf
