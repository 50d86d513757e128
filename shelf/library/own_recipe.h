// A recipe of the user's own, kept as it came: every text as written (UTF-8,
// any length, nothing folded or cut), each ingredient one entry whole, the
// method as steps under their sections' names, and what else the page said of
// it. The import reads it (shelf/formats/json_ld_reading.h), the store keeps
// it (shelf/library/own_store.h), the exports write it back, and show and
// print lay it out in the book's form only as they write it.
#pragma once

#include <string>
#include <vector>

namespace shelf {

// A part of a recipe's method: its heading (a HowToSection's name, empty for
// the steps outside any section) and its steps in order.
struct MethodPart {
  std::string heading;
  std::vector<std::string> steps;

  friend bool operator==(const MethodPart&, const MethodPart&) = default;
};

struct OwnRecipe {
  int number = 0;  // mine/N, given once by the store; 0 until it is stored
  std::string name;
  std::string description;
  std::string yield;    // as written ("Makes about 2 dozen", "6"); empty when it says nothing
  int yield_count = 0;  // the count the yield gives, where one can be read; else 0
  std::vector<std::string> ingredients;
  std::vector<MethodPart> method;
  std::string prep_time;  // ISO 8601 durations as the page gives them ("PT15M"), else empty
  std::string cook_time;
  std::string total_time;
  std::vector<std::string> categories;
  std::vector<std::string> keywords;
  std::string author;
  std::string source;  // the page's address (url or @id), or the name of the file it came from
  std::string added;   // the date it was added, as "YYYY-MM-DD"; empty until it is stored
  // The Recipe's other members as a JSON object's text ("{}" when none):
  // image addresses, nutrition, cuisine and the like, given back as they came.
  std::string extra = "{}";

  friend bool operator==(const OwnRecipe&, const OwnRecipe&) = default;
};

}  // namespace shelf
