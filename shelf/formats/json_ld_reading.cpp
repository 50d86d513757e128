// Parsed with nlohmann's JSON library. Recipes are looked for in the places
// exports and web pages put them: the top, arrays, "@graph", and "mainEntity"
// or "itemListElement" of a page or list, a few levels deep at most.
#include "shelf/formats/json_ld_reading.h"

#include <algorithm>
#include <cctype>
#include <nlohmann/json.hpp>

#include "shelf/formats/plain_text.h"

namespace shelf {

namespace {

using Json = nlohmann::json;

// How deep Recipes, method sections and texts are looked for.
constexpr int kDeepest = 8;

// Whether a "@type" names the type: "Recipe", "schema:Recipe",
// "https://schema.org/Recipe", alone or in a list.
bool is_type(const Json& object, std::string_view type) {
  const auto found = object.find("@type");
  if (found == object.end()) return false;
  const auto names = [&](const Json& value) {
    if (!value.is_string()) return false;
    const std::string& name = value.get_ref<const std::string&>();
    return name == type || (name.ends_with(type) && (name[name.size() - type.size() - 1] == '/' ||
                                                     name[name.size() - type.size() - 1] == ':'));
  };
  if (found->is_array()) return std::any_of(found->begin(), found->end(), names);
  return names(*found);
}

// A text property: a string, a number, or the first of a list that gives one.
std::string text_of(const Json& value, int depth = 0) {
  if (value.is_string()) return plain_line(value.get_ref<const std::string&>());
  if (value.is_number_integer()) return std::to_string(value.get<long long>());
  if (value.is_number()) {
    const double number = value.get<double>();
    std::string text = std::to_string(number);
    text.erase(text.find_last_not_of('0') + 1);
    if (text.ends_with('.')) text.pop_back();
    return text;
  }
  if (value.is_object() && value.contains("@value") && depth < kDeepest) {
    return text_of(value["@value"], depth + 1);
  }
  if (value.is_array() && depth < kDeepest) {
    for (const Json& item : value) {
      if (std::string text = text_of(item, depth + 1); !text.empty()) return text;
    }
  }
  return {};
}

const Json* member(const Json& object, std::string_view name) {
  const auto found = object.find(name);
  return found == object.end() ? nullptr : &*found;
}

std::vector<std::string> ingredients_of(const Json& recipe) {
  const Json* list = member(recipe, "recipeIngredient");
  if (!list) list = member(recipe, "ingredients");
  std::vector<std::string> ingredients;
  if (!list) return ingredients;
  const auto add = [&](const Json& item) {
    if (!item.is_string()) return;
    for (std::string& line : plain_paragraphs(item.get_ref<const std::string&>())) {
      ingredients.push_back(std::move(line));
    }
  };
  if (list->is_array()) {
    for (const Json& item : *list) add(item);
  } else {
    add(*list);
  }
  return ingredients;
}

// Adds what a method item says: a text, a HowToStep (or HowToDirection,
// HowToTip) by its text or name, a HowToSection or ItemList by its items.
void add_method(const Json& item, std::vector<MethodPart>& method, int depth) {
  if (depth > kDeepest) return;
  const auto add_steps = [&](const std::string& text) {
    for (std::string& step : plain_paragraphs(text)) method.back().steps.push_back(std::move(step));
  };
  if (item.is_string()) return add_steps(item.get_ref<const std::string&>());
  if (item.is_array()) {
    for (const Json& each : item) add_method(each, method, depth + 1);
    return;
  }
  if (!item.is_object()) return;
  if (const Json* items = member(item, "itemListElement")) {
    const std::string heading =
        is_type(item, "HowToSection") ? text_of(item.value("name", Json())) : std::string();
    if (!heading.empty()) method.push_back({heading, {}});
    add_method(*items, method, depth + 1);
    if (!heading.empty()) method.push_back({});  // the steps after the section
    return;
  }
  const Json* text = member(item, "text");
  if (!text || !text->is_string()) text = member(item, "name");
  if (text && text->is_string()) add_steps(text->get_ref<const std::string&>());
}

std::vector<MethodPart> method_of(const Json& recipe) {
  std::vector<MethodPart> method(1);
  if (const Json* instructions = member(recipe, "recipeInstructions")) {
    add_method(*instructions, method, 0);
  }
  std::erase_if(method, [](const MethodPart& part) { return part.steps.empty(); });
  return method;
}

// The recipe, or what is wrong with it.
std::string read_recipe(const Json& object, std::vector<ImportedRecipe>& recipes) {
  ImportedRecipe recipe;
  if (const Json* name = member(object, "name")) recipe.name = text_of(*name);
  if (recipe.name.empty()) return "a Recipe has no name";
  recipe.ingredients = ingredients_of(object);
  recipe.method = method_of(object);
  if (const Json* yield = member(object, "recipeYield")) {
    // Of a list ("12", "12 cookies") the words say most.
    if (yield->is_array()) {
      for (const Json& each : *yield) {
        const std::string text = text_of(each);
        if (text.size() > recipe.yield.size()) recipe.yield = text;
      }
    } else {
      recipe.yield = text_of(*yield);
    }
  }
  if (recipe.ingredients.empty() && recipe.method.empty()) {
    return "the Recipe '" + recipe.name + "' has neither ingredients nor instructions";
  }
  recipes.push_back(std::move(recipe));
  return {};
}

// Every Recipe in the value, in order; returns the first fault of one.
std::string find_recipes(const Json& value, std::vector<ImportedRecipe>& recipes, int depth) {
  if (depth > kDeepest) return {};
  if (value.is_array()) {
    for (const Json& item : value) {
      if (std::string fault = find_recipes(item, recipes, depth + 1); !fault.empty()) return fault;
    }
    return {};
  }
  if (!value.is_object()) return {};
  if (is_type(value, "Recipe")) return read_recipe(value, recipes);
  for (const char* holder : {"@graph", "mainEntity", "itemListElement", "item"}) {
    if (const Json* held = member(value, holder)) {
      if (std::string fault = find_recipes(*held, recipes, depth + 1); !fault.empty()) {
        return fault;
      }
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

// Whether the text is a web page rather than JSON: it begins with "<".
bool is_web_page(std::string_view contents) {
  if (contents.starts_with("\xEF\xBB\xBF")) contents.remove_prefix(3);  // a byte order mark
  const auto first = contents.find_first_not_of(" \t\r\n");
  return first != std::string_view::npos && contents[first] == '<';
}

std::string lower(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// The contents of the page's <script type="application/ld+json"> elements.
std::vector<std::string_view> json_ld_scripts(std::string_view page) {
  const std::string folded = lower(page);
  std::vector<std::string_view> scripts;
  for (std::size_t at = folded.find("<script"); at != std::string::npos;
       at = folded.find("<script", at + 1)) {
    const auto tag_end = folded.find('>', at);
    if (tag_end == std::string::npos) break;
    const std::string_view tag = std::string_view(folded).substr(at, tag_end - at);
    const auto end = folded.find("</script", tag_end);
    if (end == std::string::npos) break;
    if (tag.find("application/ld+json") != std::string_view::npos) {
      scripts.push_back(page.substr(tag_end + 1, end - tag_end - 1));
    }
    at = end;
  }
  return scripts;
}

struct Parsed {
  Json value;
  std::string fault;
};

Parsed parsed_json(std::string_view text, std::string_view what) {
  try {
    return {Json::parse(text), {}};
  } catch (const Json::parse_error& error) {
    return {{}, std::string(what) + "is damaged JSON at " + place_in(text, error.byte)};
  } catch (const Json::out_of_range&) {
    return {{}, std::string(what) + "is damaged JSON: it holds a number too large to read"};
  }
}

ReadRecipes read_json(std::string_view text) {
  Parsed parsed = parsed_json(text, "");
  if (!parsed.fault.empty()) return {{}, parsed.fault};
  if (!parsed.value.is_object() && !parsed.value.is_array()) return {{}, "is not JSON-LD"};
  ReadRecipes read;
  read.fault = find_recipes(parsed.value, read.recipes, 0);
  if (read.fault.empty() && read.recipes.empty()) read.fault = "holds no schema.org Recipe";
  if (!read.fault.empty()) read.recipes.clear();
  return read;
}

ReadRecipes read_web_page(std::string_view page) {
  const std::vector<std::string_view> scripts = json_ld_scripts(page);
  if (scripts.empty()) return {{}, "is a web page with no JSON-LD script"};
  ReadRecipes read;
  std::string damage;
  for (std::string_view script : scripts) {
    Parsed parsed = parsed_json(script, "its JSON-LD script ");
    if (!parsed.fault.empty()) {
      if (damage.empty()) damage = parsed.fault;
      continue;
    }
    if (std::string fault = find_recipes(parsed.value, read.recipes, 0); !fault.empty()) {
      return {{}, fault};
    }
  }
  if (read.recipes.empty()) read.fault = damage.empty() ? "holds no schema.org Recipe" : damage;
  return read;
}

}  // namespace

ReadRecipes read_json_ld(std::string_view contents) {
  return is_web_page(contents) ? read_web_page(contents) : read_json(contents);
}

}  // namespace shelf
