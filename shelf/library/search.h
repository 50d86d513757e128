// Searching the recipes for words: a recipe is found when its title or its
// text holds every word, in any case and as a whole word; a word also finds
// its plural by -s, -es, or -y to -ies ("apple" finds "Apples", "cherry" finds
// "Cherries", and neither finds "Applesauce").
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/ingredients.h"
#include "shelf/library/names.h"

namespace shelf {

class Library;

// The words of a text: its runs of letters and digits, in lower case.
std::vector<std::string> words_of(std::string_view text);

// Whether the text holds the word (one of words_of's) or its plural as a word.
bool holds_word(std::string_view text, const std::string& word);

struct Found {
  RecipeRef recipe;
  std::string_view line;  // the first line that holds one of the words
};

// Where the words are looked for: the title and the text, or the ingredients.
enum class SearchIn { title_and_text, ingredients };

// What a search looks in of a recipe: its title and then its paper lines'
// texts; or the ingredients of its paper lines, `ingredients` giving each
// line's.
std::vector<std::string_view> searched_texts(
    const catalogue::Recipe& recipe, SearchIn where,
    std::span<const catalogue::LineIngredients> ingredients = {});

// The text a search shows of a recipe, from what it looks in, when that holds
// every word as search() says; nothing when it does not.
std::optional<std::string_view> found_text(const std::vector<std::string_view>& texts,
                                           const std::vector<std::string>& words,
                                           SearchIn where = SearchIn::title_and_text);

// The recipes of the library, in its order (the book's, then the own ones), whose title and paper
// lines together hold every word. The line shown is the first of its paper lines that holds one of
// the words, or its title when only the title does. In the ingredients, every word must be in one
// of the recipe's ingredients, and the first ingredient that holds one is shown.
std::vector<Found> search(const Library& library, const std::vector<std::string>& words,
                          SearchIn where = SearchIn::title_and_text);

}  // namespace shelf
