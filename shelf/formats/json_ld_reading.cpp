// Parsed with nlohmann's JSON library. Recipes are looked for in the places
// exports and web pages put them: the top, arrays, "@graph" (a list or one
// object), and "mainEntity", "hasPart" or "itemListElement" of a page or
// list, a few levels deep at most.
#include "shelf/formats/json_ld_reading.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "shelf/formats/json_ld_recipe.h"
#include "shelf/formats/page_encoding.h"
#include "shelf/formats/page_scripts.h"

namespace shelf {

namespace {

using Json = nlohmann::json;

// How deep Recipes are looked for.
constexpr int kDeepest = 8;

// Adds the recipe read, or passes it over; returns what is wrong with it.
std::string add_recipe(const Json& object, ReadRecipes& read) {
  OwnRecipe recipe = own_recipe_of(object);
  const bool empty = recipe.ingredients.empty() && recipe.method.empty();
  if (recipe.name.empty()) return empty ? std::string() : "a Recipe has no name";
  if (empty) {
    read.skipped.push_back(std::move(recipe.name));
  } else if (std::find(read.recipes.begin(), read.recipes.end(), recipe) == read.recipes.end()) {
    read.recipes.push_back(std::move(recipe));
  }
  return {};
}

// Every Recipe in the value, in order; returns the first fault of one.
std::string find_recipes(const Json& value, ReadRecipes& read, int depth) {
  if (depth > kDeepest) return {};
  if (value.is_array()) {
    for (const Json& item : value) {
      if (std::string fault = find_recipes(item, read, depth + 1); !fault.empty()) return fault;
    }
    return {};
  }
  if (!value.is_object()) return {};
  if (is_schema_type(value, "Recipe")) return add_recipe(value, read);
  for (const char* holder : {"@graph", "mainEntity", "hasPart", "itemListElement", "item"}) {
    if (const auto held = value.find(holder); held != value.end()) {
      if (std::string fault = find_recipes(*held, read, depth + 1); !fault.empty()) return fault;
    }
  }
  return {};
}

// Where a parse failed, as "line 3, column 7" of the text.
std::string place_in(std::string_view text, std::size_t byte) {
  byte = std::min(byte, text.size());
  const std::string_view before = text.substr(0, byte > 0 ? byte - 1 : 0);
  const auto line = std::count(before.begin(), before.end(), '\n') + 1;
  const auto line_start = before.rfind('\n');
  const auto column =
      before.size() - (line_start == std::string_view::npos ? 0 : line_start + 1) + 1;
  return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

struct Parsed {
  Json value;
  std::string fault;
};

Parsed parsed_json(std::string_view text, std::string_view what) {
  const std::string json = parsable_json(text);
  try {
    return {Json::parse(json, nullptr, true, true), {}};
  } catch (const Json::parse_error& error) {
    return {{}, std::string(what) + "is damaged JSON at " + place_in(json, error.byte)};
  } catch (const Json::out_of_range&) {
    return {{}, std::string(what) + "is damaged JSON: it holds a number too large to read"};
  }
}

ReadRecipes read_json(std::string_view text) {
  const Parsed parsed = parsed_json(text, "");
  if (!parsed.fault.empty()) return {{}, {}, parsed.fault};
  if (!parsed.value.is_object() && !parsed.value.is_array()) return {{}, {}, "is not JSON-LD"};
  ReadRecipes read;
  read.fault = find_recipes(parsed.value, read, 0);
  return read;
}

ReadRecipes read_web_page(std::string_view page) {
  const std::vector<std::string_view> scripts = json_ld_scripts(page);
  if (scripts.empty()) return {{}, {}, "is a web page with no JSON-LD script"};
  ReadRecipes read;
  std::string damage;
  for (std::string_view script : scripts) {
    const Parsed parsed = parsed_json(script, "its JSON-LD script ");
    if (parsed.fault.empty()) {
      read.fault = find_recipes(parsed.value, read, 0);
      if (!read.fault.empty()) return read;
    } else if (damage.empty()) {
      damage = parsed.fault;
    }
  }
  if (read.recipes.empty() && read.skipped.empty()) read.fault = damage;
  return read;
}

}  // namespace

ReadRecipes read_json_ld(std::string_view contents, std::string_view content_type) {
  const std::string text = utf8_page(contents, content_type);
  ReadRecipes read = is_web_page(text) ? read_web_page(text) : read_json(text);
  if (read.fault.empty() && read.recipes.empty()) {
    read.fault = read.skipped.empty() ? "holds no schema.org Recipe"
                                      : "the Recipe '" + read.skipped.front() +
                                            "' has neither ingredients nor instructions";
  }
  if (!read.fault.empty()) return {{}, {}, read.fault};
  return read;
}

}  // namespace shelf
