// Read with nlohmann's JSON library; a member missing or of another type is a fault.
#include "typeset/book.h"

#include <nlohmann/json.hpp>

namespace typeset {

namespace {

// The text with each control character shown as U+FFFD.
std::string printable(const std::string& text) {
  std::string shown;
  for (char c : text) {
    // Without the cast, bytes of 0x80 and up would be negative where char is signed, and so fall
    // below 0x20; this way multi-byte UTF-8 letters pass whole.
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7f) {
      shown += "\uFFFD";
    } else {
      shown += c;
    }
  }
  return shown;
}

// A missing key makes at() throw and a non-string makes get() throw; neither is caught before
// read_book.
std::string text(const nlohmann::json& object, const char* key) {
  return printable(object.at(key).get<std::string>());
}

std::vector<std::string> texts(const nlohmann::json& array) {
  std::vector<std::string> all;
  for (const auto& item : array) all.push_back(printable(item.get<std::string>()));
  return all;
}

Recipe recipe_of(const nlohmann::json& object) {
  // The values follow the order of Recipe's fields; the empty braces hold the place of the method,
  // filled below.
  Recipe recipe{text(object, "name"),   text(object, "title"),           text(object, "yield"),
                text(object, "note"),   texts(object.at("ingredients")), {},
                text(object, "author"), text(object, "source")};
  for (const auto& section : object.at("method")) {
    recipe.method.push_back({text(section, "name"), texts(section.at("steps"))});
  }
  return recipe;
}

}  // namespace

// Does not throw on bad JSON: the fault is set, and the book keeps what was read before it,
// perhaps a part with only some recipes.
ReadBook read_book(std::string_view json) {
  ReadBook read;
  try {
    const nlohmann::json all = nlohmann::json::parse(json);
    read.book.title = text(all, "title");
    for (const auto& part : all.at("parts")) {
      // The reference stays valid because parts does not grow while its recipes are added.
      Part& made = read.book.parts.emplace_back(
          Part{text(part, "name"), text(part, "word"), part.at("own").get<bool>(), {}});
      for (const auto& recipe : part.at("recipes")) made.recipes.push_back(recipe_of(recipe));
    }
  } catch (const nlohmann::json::exception& error) {
    read.fault = std::string("the cookbook given is damaged: ") + error.what();
  }
  return read;
}

}  // namespace typeset
