// Written with nlohmann's JSON library; the texts are the recipe's own, trimmed.
#include "shelf/json_ld.h"

#include <algorithm>
#include <cctype>
#include <nlohmann/json.hpp>

#include "catalogue/blanks.h"

namespace shelf {

namespace {

bool only_asterisks(std::string_view s) {
  return s.find_first_not_of('*') == std::string_view::npos;
}

bool starts_word_at(std::string_view text, std::size_t at, std::string_view word) {
  if (at > 0 && std::isalpha(static_cast<unsigned char>(text[at - 1]))) return false;
  if (text.size() - at < word.size()) return false;
  for (std::size_t i = 0; i < word.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(text[at + i])) != word[i]) return false;
  }
  return true;
}

// The sentence from `at` on: it ends at the line's end, or at a full stop that
// a blank and a capital letter follow ("Makes 12-15. For drop biscuits").
std::string sentence_from(std::string_view text, std::size_t at) {
  std::string_view rest = text.substr(at);
  for (std::size_t i = 0; i + 2 < rest.size(); ++i) {
    if (rest[i] == '.' && rest[i + 1] == ' ' &&
        std::isupper(static_cast<unsigned char>(rest[i + 2]))) {
      return std::string(rest.substr(0, i + 1));
    }
  }
  return std::string(catalogue::without_outer_blanks(rest));
}

// Whether the line holds nothing but its ingredients (and the blanks, dot
// leaders and stops between them); a method line that ends with an ingredient
// holds more, and stays in the instructions whole.
bool only_ingredients(const catalogue::RecipeLine& line, catalogue::LineIngredients ingredients) {
  if (ingredients.empty()) return false;
  std::string rest(line.text);
  std::size_t from = 0;
  for (std::string_view ingredient : ingredients) {
    const auto at = rest.find(ingredient, from);
    if (at == std::string::npos) return false;
    rest.replace(at, ingredient.size(), ingredient.size(), ' ');
    from = at + ingredient.size();
  }
  return std::none_of(rest.begin(), rest.end(),
                      [](unsigned char c) { return std::isalnum(c) != 0; });
}

nlohmann::json recipe_object(const RecipeRef& ref) {
  const catalogue::Recipe& recipe = *ref.recipe;
  nlohmann::json object = {
      {"@context", "https://schema.org"},
      {"@type", "Recipe"},
      {"name", recipe.title},
      {"recipeCategory", catalogue::the_catalogue().category(ref.category).name},
      {"recipeIngredient", nlohmann::json::array()},
      {"recipeInstructions", nlohmann::json::array()},
  };
  const auto by_line = catalogue::ingredients_by_line(recipe);
  for (std::string_view ingredient : catalogue::paper_ingredients(recipe, by_line)) {
    object["recipeIngredient"].push_back(ingredient);
  }
  for (const std::string& step : instruction_steps(recipe, by_line)) {
    object["recipeInstructions"].push_back({{"@type", "HowToStep"}, {"text", step}});
  }
  if (const auto yield = recipe_yield(recipe)) object["recipeYield"] = *yield;
  return object;
}

}  // namespace

std::vector<std::string> instruction_steps(const catalogue::Recipe& recipe,
                                           std::span<const catalogue::LineIngredients> by_line) {
  std::vector<std::string> steps;
  std::string step;
  const auto end_step = [&] {
    if (!step.empty()) steps.push_back(step.substr(0, step.size() - 1));  // without its last blank
    step.clear();
  };
  for (std::size_t i = 0; i < recipe.lines.size(); ++i) {
    const catalogue::RecipeLine& line = recipe.lines[i];
    if (!line.on_paper()) continue;
    const std::string_view text = catalogue::without_outer_blanks(line.text);
    if (text.empty() || (i < by_line.size() && only_ingredients(line, by_line[i]))) {
      end_step();
    } else if (!only_asterisks(text)) {
      for (char c : text) {
        if (c != ' ' || (!step.empty() && step.back() != ' ')) step += c;
      }
      step += ' ';
    }
  }
  end_step();
  return steps;
}

std::optional<std::string> recipe_yield(const catalogue::Recipe& recipe) {
  for (const catalogue::RecipeLine& line : recipe.lines) {
    if (!line.on_paper()) continue;
    for (std::size_t at = 0; at < line.text.size(); ++at) {
      if (starts_word_at(line.text, at, "makes ") || starts_word_at(line.text, at, "serves ")) {
        return sentence_from(line.text, at);
      }
    }
  }
  return {};
}

std::string json_ld(const std::vector<RecipeRef>& recipes) {
  nlohmann::json all = nlohmann::json::array();
  for (const RecipeRef& ref : recipes) all.push_back(recipe_object(ref));
  // No recipes give "[]" and the line feed.
  return all.dump(2) + "\n";
}

}  // namespace shelf
