// Whole-word matching with plurals, over a recipe's title and paper lines.
#include "shelf/search.h"

#include <algorithm>
#include <cctype>

#include "catalogue/ingredients.h"
#include "shelf/collections.h"

namespace shelf {

namespace {

// The word and the plurals it finds.
std::vector<std::string> forms_of(const std::string& word) {
  std::vector<std::string> forms = {word, word + "s", word + "es"};
  if (word.size() > 1 && word.back() == 'y')
    forms.push_back(word.substr(0, word.size() - 1) + "ies");
  return forms;
}

bool holds_any(std::string_view text, const std::vector<std::string>& words) {
  return std::any_of(words.begin(), words.end(),
                     [&](const std::string& word) { return holds_word(text, word); });
}

}  // namespace

std::vector<std::string> words_of(std::string_view text) {
  std::vector<std::string> words;
  std::string word;
  for (char c : text) {
    if (std::isalnum(static_cast<unsigned char>(c))) {
      word += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    } else if (!word.empty()) {
      words.push_back(std::move(word));
      word.clear();
    }
  }
  if (!word.empty()) words.push_back(std::move(word));
  return words;
}

bool holds_word(std::string_view text, const std::string& word) {
  const auto forms = forms_of(word);
  for (const std::string& found : words_of(text)) {
    if (std::find(forms.begin(), forms.end(), found) != forms.end()) return true;
  }
  return false;
}

namespace {

// What a recipe is searched in, the title first when it is searched.
std::vector<std::string_view> searched_texts(const RecipeRef& ref, SearchIn where) {
  const catalogue::Recipe& recipe = *ref.recipe;
  if (where == SearchIn::ingredients)
    return catalogue::paper_ingredients(recipe, recipe_marks(ref).lines);
  std::vector<std::string_view> texts = {recipe.title};
  for (const catalogue::RecipeLine& line : recipe.lines) {
    if (line.on_paper() && !line.text.empty()) texts.push_back(line.text);
  }
  return texts;
}

}  // namespace

std::vector<Found> search(const std::vector<std::string>& words, SearchIn where) {
  std::vector<Found> found;
  for (const RecipeRef& ref : all_recipes()) {
    const catalogue::Recipe& recipe = *ref.recipe;
    const std::vector<std::string_view> texts = searched_texts(ref, where);
    const bool every_word = std::all_of(words.begin(), words.end(), [&](const std::string& word) {
      return std::any_of(texts.begin(), texts.end(),
                         [&](std::string_view text) { return holds_word(text, word); });
    });
    if (!every_word) continue;
    const auto first = where == SearchIn::title_and_text ? texts.begin() + 1 : texts.begin();
    const auto line = std::find_if(first, texts.end(),
                                   [&](std::string_view text) { return holds_any(text, words); });
    found.push_back({ref, line == texts.end() ? recipe.title : *line});
  }
  return found;
}

}  // namespace shelf
