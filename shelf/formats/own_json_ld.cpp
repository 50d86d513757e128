// The texts are written with an "&" or "<" that the reader would take for
// markup escaped (shelf/formats/plain_text.h); a yield's count is written
// beside it only where the yield's words do not give the same count.
#include "shelf/formats/own_json_ld.h"

#include "shelf/formats/json_ld_recipe.h"
#include "shelf/formats/plain_text.h"

namespace shelf {

namespace {

using Json = nlohmann::json;

Json texts(const std::vector<std::string>& plain) {
  Json list = Json::array();
  for (const std::string& text : plain) list.push_back(markup_escaped(text));
  return list;
}

Json steps(const std::vector<std::string>& texts) {
  Json list = Json::array();
  for (const std::string& text : texts) {
    list.push_back({{"@type", "HowToStep"}, {"text", markup_escaped(text)}});
  }
  return list;
}

// The steps of a part without a heading go straight into the outer list, so they keep their place
// before, between or after the sections.
Json instructions(const std::vector<MethodPart>& method) {
  Json all = Json::array();
  for (const MethodPart& part : method) {
    if (part.heading.empty()) {
      for (Json& step : steps(part.steps)) all.push_back(std::move(step));
    } else {
      all.push_back({{"@type", "HowToSection"},
                     {"name", markup_escaped(part.heading)},
                     {"itemListElement", steps(part.steps)}});
    }
  }
  return all;
}

// Words that give the count stand alone: "24 cookies" with 24 is written as it is. "One 9-inch
// pie" with 6 becomes [6, "One 9-inch pie"], or the 6 would be lost. Without words the bare number
// is written, so the caller must leave out a recipe that has neither.
Json yield_of(const OwnRecipe& recipe) {
  if (recipe.yield.empty()) return recipe.yield_count;
  const std::string yield = markup_escaped(recipe.yield);
  if (recipe.yield_count == 0 || recipe.yield_count == yield_count_of(recipe.yield)) return yield;
  return Json::array({recipe.yield_count, yield});
}

void add_text(Json& object, const char* name, const std::string& text) {
  if (!text.empty()) object[name] = markup_escaped(text);
}

void add_duration(Json& object, const char* name, const std::string& duration) {
  if (!duration.empty()) object[name] = duration;
}

void add_texts(Json& object, const char* name, const std::vector<std::string>& plain) {
  if (!plain.empty()) object[name] = texts(plain);
}

}  // namespace

nlohmann::json own_recipe_json_ld(const OwnRecipe& recipe) {
  Json object = {{"@context", "https://schema.org"}, {"@type", "Recipe"}};
  add_text(object, "name", recipe.name);
  add_text(object, "description", recipe.description);
  if (!recipe.yield.empty() || recipe.yield_count > 0) object["recipeYield"] = yield_of(recipe);
  add_texts(object, "recipeIngredient", recipe.ingredients);
  if (!recipe.method.empty()) object["recipeInstructions"] = instructions(recipe.method);
  add_duration(object, "prepTime", recipe.prep_time);
  add_duration(object, "cookTime", recipe.cook_time);
  add_duration(object, "totalTime", recipe.total_time);
  add_texts(object, "recipeCategory", recipe.categories);
  add_texts(object, "keywords", recipe.keywords);
  if (!recipe.author.empty()) {
    object["author"] = {{"@type", "Person"}, {"name", markup_escaped(recipe.author)}};
  }
  // With exceptions off, text that is not JSON gives a discarded value: it holds no "url", is no
  // object, and so adds nothing below.
  const Json extra = Json::parse(recipe.extra, nullptr, false);
  // The source must be written before the kept members are added, while `extra` can still tell
  // whether "url" is taken.
  if (is_web_address(recipe.source)) {
    // An address kept as "@id" goes back there when "url" is another kept member.
    object[extra.contains("url") ? "@id" : "url"] = recipe.source;
  }
  if (extra.is_object()) {
    for (const auto& [name, value] : extra.items()) {
      // A member written from the recipe's own fields wins over a kept one of the same name;
      // `extra` only fills the names still free.
      if (!object.contains(name)) object[name] = value;
    }
  }
  return object;
}

}  // namespace shelf
