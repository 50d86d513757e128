// Each member is read in the forms pages give it: texts as strings, numbers
// or lists of them; people and values as objects; the method as HowToStep,
// HowToSection, lists and texts of lines. A member is taken out of `extra`
// only where it gave the recipe something, so that nothing is lost.
#include "shelf/formats/json_ld_recipe.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "shelf/formats/page_encoding.h"
#include "shelf/formats/plain_text.h"
#include "shelf/library/ascii_case.h"

namespace shelf {

namespace {

using Json = nlohmann::json;

// How deep lists, sections and values are looked into.
constexpr int kDeepest = 8;

bool same_letters(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return ascii_lower(x) == ascii_lower(y);
         });
}

const Json* member(const Json& object, std::string_view name) {
  if (!object.is_object()) return nullptr;
  const auto found = object.find(name);
  return found == object.end() ? nullptr : &*found;
}

std::string number_text(const Json& value) {
  if (value.is_number_integer()) return value.dump();
  std::string text = std::to_string(value.get<double>());
  text.erase(text.find_last_not_of('0') + 1);
  if (text.ends_with('.')) text.pop_back();
  return text;
}

// A text member: a string, a number, a value object, or the first of a list
// that gives one; as one plain line.
std::string text_of(const Json& value, int depth = 0) {
  if (value.is_string()) return plain_line(value.get_ref<const std::string&>());
  if (value.is_number()) return number_text(value);
  if (depth >= kDeepest) return {};
  if (const Json* held = member(value, "@value")) return text_of(*held, depth + 1);
  if (value.is_array()) {
    for (const Json& item : value) {
      if (std::string text = text_of(item, depth + 1); !text.empty()) return text;
    }
  }
  return {};
}

// A text of paragraphs, each on a line of its own.
std::string paragraphs_of(const Json& value) {
  if (!value.is_string()) return text_of(value);
  std::string text;
  for (const std::string& paragraph : plain_paragraphs(value.get_ref<const std::string&>())) {
    text += (text.empty() ? "" : "\n") + paragraph;
  }
  return text;
}

// Each entry of a list (lists in it flattened) as a line of its own; a text
// alone is a line for each of its paragraphs.
void add_entries(const Json& value, std::vector<std::string>& entries, int depth) {
  if (value.is_string() && depth == 0) {
    for (std::string& line : plain_paragraphs(value.get_ref<const std::string&>())) {
      entries.push_back(std::move(line));
    }
  } else if (value.is_array() && depth < kDeepest) {
    for (const Json& item : value) add_entries(item, entries, depth + 1);
  } else if (std::string text = text_of(value, kDeepest); !text.empty()) {
    entries.push_back(std::move(text));
  }
}

std::vector<std::string> entries_of(const Json& value) {
  std::vector<std::string> entries;
  add_entries(value, entries, 0);
  return entries;
}

// Terms such as categories and keywords: texts parted by commas, lists of
// them, or objects that name one.
void add_terms(const Json& value, std::vector<std::string>& terms, int depth) {
  if (depth > kDeepest) return;
  if (value.is_array()) {
    for (const Json& item : value) add_terms(item, terms, depth + 1);
    return;
  }
  if (const Json* name = member(value, "name")) return add_terms(*name, terms, depth + 1);
  const std::string text = text_of(value, kDeepest);
  for (std::size_t from = 0; from <= text.size();) {
    const auto comma = std::min(text.find(',', from), text.size());
    std::string_view term = std::string_view(text).substr(from, comma - from);
    if (term.starts_with(' ')) term.remove_prefix(1);
    if (term.ends_with(' ')) term.remove_suffix(1);
    if (!term.empty()) terms.emplace_back(term);
    from = comma + 1;
  }
}

std::vector<std::string> terms_of(const Json& value) {
  std::vector<std::string> terms;
  add_terms(value, terms, 0);
  return terms;
}

// People: a name, a Person or Organization, or a list of them, joined by commas.
std::string people_of(const Json& value, int depth = 0) {
  if (value.is_array() && depth < kDeepest) {
    std::string people;
    for (const Json& item : value) {
      if (std::string one = people_of(item, depth + 1); !one.empty()) {
        people += (people.empty() ? "" : ", ") + one;
      }
    }
    return people;
  }
  if (const Json* name = member(value, "name")) return text_of(*name);
  return text_of(value, kDeepest);
}

// A method item: a text, a HowToStep (or HowToDirection, HowToTip) by its
// text or name, a HowToSection or ItemList by its items.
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
    const Json* name = member(item, "name");
    const std::string heading =
        name && is_schema_type(item, "HowToSection") ? text_of(*name) : std::string();
    if (heading.empty()) return add_method(*items, method, depth + 1);
    const std::string outer = method.back().heading;
    method.push_back({heading, {}});
    add_method(*items, method, depth + 1);
    method.push_back({outer, {}});  // the steps after the section
    return;
  }
  const Json* text = member(item, "text");
  if (!text || !text->is_string()) text = member(item, "name");
  if (text && text->is_string()) add_steps(text->get_ref<const std::string&>());
}

std::vector<MethodPart> method_of(const Json& instructions) {
  std::vector<MethodPart> parts(1);
  add_method(instructions, parts, 0);
  // A part goes on in the next one of its heading, once the empty ones between are gone.
  std::vector<MethodPart> method;
  for (MethodPart& part : parts) {
    if (part.steps.empty()) continue;
    if (method.empty() || method.back().heading != part.heading) {
      method.push_back(std::move(part));
    } else {
      auto& steps = method.back().steps;
      steps.insert(steps.end(), part.steps.begin(), part.steps.end());
    }
  }
  return method;
}

// Digits alone that count something: not 0, and not too many to be a count.
bool is_count(std::string_view text) {
  return !text.empty() && text.size() <= 6 &&
         std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }) &&
         text.find_first_not_of('0') != std::string_view::npos;
}

// One yield value: a text, a number, or a QuantitativeValue ("12 cookies").
std::string yield_text(const Json& value) {
  if (const Json* amount = member(value, "value")) {
    std::string text = text_of(*amount);
    if (const Json* unit = member(value, "unitText")) {
      if (std::string words = text_of(*unit); !words.empty()) text += " " + words;
    }
    return plain_line(text);
  }
  return text_of(value);
}

struct Yield {
  std::string text;
  int count = 0;
};

// Of a list ("12", "12 cookies") the words say most, and a bare number counts.
Yield yield_of(const Json& value) {
  Yield yield;
  std::string first_count;
  for (const Json& item : value.is_array() ? value : Json::array({value})) {
    const std::string text = yield_text(item);
    if (is_count(text)) {
      if (first_count.empty()) first_count = text;
    } else if (text.size() > yield.text.size()) {
      yield.text = text;
    }
  }
  if (yield.text.empty()) yield.text = first_count;
  yield.count = first_count.empty() ? yield_count_of(yield.text) : std::stoi(first_count);
  return yield;
}

// An ISO 8601 duration ("PT1H30M", "P0DT0H20M", "PT0.5H").
bool is_duration(std::string_view text) {
  if (!text.starts_with('P')) return false;
  std::string_view units = "YMWD";  // those of the date; after the "T", those of the time
  bool any = false, in_time = false;
  for (std::size_t at = 1; at < text.size();) {
    if (text[at] == 'T' && !in_time) {
      in_time = true;
      units = "HMS";
      if (++at == text.size()) return false;
      continue;
    }
    const std::size_t digits = at;
    while (at < text.size() && (std::isdigit(static_cast<unsigned char>(text[at])) ||
                                text[at] == '.' || text[at] == ',')) {
      ++at;
    }
    if (at == digits || at == text.size()) return false;
    const auto place = units.find(text[at]);
    if (place == std::string_view::npos) return false;
    units.remove_prefix(place + 1);
    any = true;
    ++at;
  }
  return any;
}

// The reading of one Recipe: each member read, and taken out of what is
// left for `extra` where it gave something.
class RecipeReader {
 public:
  explicit RecipeReader(const Json& object) : object_(object), left_(object) {
    left_.erase("@context");
    left_.erase("@type");
  }

  template <class Read>
  auto taken(std::initializer_list<const char*> names, Read read) {
    decltype(read(object_)) value{};
    for (const char* name : names) {
      if (const Json* found = member(object_, name); found && value.empty()) value = read(*found);
    }
    if (!value.empty()) {
      for (const char* name : names) left_.erase(name);
    }
    return value;
  }

  std::string duration(const char* name) {
    return taken({name}, [](const Json& value) {
      if (!value.is_string()) return std::string();
      const std::string& text = value.get_ref<const std::string&>();
      const auto from = text.find_first_not_of(" \t\r\n");
      const auto to = text.find_last_not_of(" \t\r\n");
      std::string trimmed = from == std::string::npos ? "" : text.substr(from, to - from + 1);
      return is_duration(trimmed) ? trimmed : std::string();
    });
  }

  std::string source() {
    for (const char* name : {"url", "@id"}) {
      if (const Json* address = member(object_, name);
          address && address->is_string() &&
          is_web_address(address->get_ref<const std::string&>())) {
        left_.erase(name);
        return address->get<std::string>();
      }
    }
    return {};
  }

  Yield yield() {
    const Json* value = member(object_, "recipeYield");
    if (!value) return {};
    Yield yield = yield_of(*value);
    if (!yield.text.empty()) left_.erase("recipeYield");
    return yield;
  }

  std::string left() const { return left_.dump(); }

 private:
  const Json& object_;
  Json left_;
};

}  // namespace

bool is_schema_type(const nlohmann::json& object, std::string_view type) {
  const Json* found = member(object, "@type");
  if (!found) return false;
  const auto names = [&](const Json& value) {
    if (!value.is_string()) return false;
    std::string_view name = value.get_ref<const std::string&>();
    if (const auto part = name.find_last_of("/:#"); part != std::string_view::npos) {
      name.remove_prefix(part + 1);
    }
    return same_letters(name, type);
  };
  if (found->is_array()) return std::any_of(found->begin(), found->end(), names);
  return names(*found);
}

bool is_web_address(std::string_view text) {
  const bool web =
      same_letters(text.substr(0, 7), "http://") || same_letters(text.substr(0, 8), "https://");
  return web && std::all_of(text.begin(), text.end(), [](char c) {
           return static_cast<unsigned char>(c) > ' ' && c != 0x7F;
         });
}

OwnRecipe own_recipe_of(const nlohmann::json& object) {
  RecipeReader reader(object);
  OwnRecipe recipe;
  recipe.name = reader.taken({"name"}, [](const Json& value) { return text_of(value); });
  recipe.description = reader.taken({"description"}, paragraphs_of);
  const Yield yield = reader.yield();
  recipe.yield = yield.text;
  recipe.yield_count = yield.count;
  recipe.ingredients = reader.taken({"recipeIngredient", "ingredients"}, entries_of);
  recipe.method = reader.taken({"recipeInstructions"}, method_of);
  recipe.prep_time = reader.duration("prepTime");
  recipe.cook_time = reader.duration("cookTime");
  recipe.total_time = reader.duration("totalTime");
  recipe.categories = reader.taken({"recipeCategory"}, terms_of);
  recipe.keywords = reader.taken({"keywords"}, terms_of);
  recipe.author = reader.taken({"author"}, [](const Json& value) { return people_of(value); });
  recipe.source = reader.source();
  recipe.extra = reader.left();
  return recipe;
}

int yield_count_of(std::string_view yield) {
  std::vector<std::string> words;
  for (std::size_t from = 0; from < yield.size();) {
    const auto end = std::min(yield.find(' ', from), yield.size());
    if (end > from) words.push_back(ascii_lowered(yield.substr(from, end - from)));
    from = end + 1;
  }
  std::size_t at = 0;
  for (; at < words.size(); ++at) {
    std::string word = words[at];
    while (!word.empty() && (word.back() == ':' || word.back() == '.')) word.pop_back();
    static constexpr std::string_view kLeading[] = {"makes",         "make",   "serves",   "serve",
                                                    "yields",        "yield",  "servings", "about",
                                                    "approximately", "approx", "around",   "feeds"};
    if (std::find(std::begin(kLeading), std::end(kLeading), word) == std::end(kLeading)) break;
  }
  if (at == words.size()) return 0;
  const std::string& word = words[at];
  const auto digits =
      std::find_if(word.begin(), word.end(), [](char c) { return c < '0' || c > '9'; });
  const std::string number(word.begin(), digits);
  if (!is_count(number)) return 0;
  const int count = std::stoi(number);
  const bool dozen = at + 1 < words.size() && words[at + 1].starts_with("dozen");
  return dozen ? count * 12 : count;
}

}  // namespace shelf
