// The cookbook as the typesetter reads it from SHELF: the JSON form of
// shelf/formats/cookbook.h, read back into plain values. Texts are UTF-8 as
// SHELF wrote them; a control character in one is shown, never set.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace typeset {

struct Section {
  std::string name;
  std::vector<std::string> steps;
};

struct Recipe {
  std::string name;  // "cakes/29": its destination in the file
  std::string title;
  std::string yield;
  std::string note;
  std::vector<std::string> ingredients;
  std::vector<Section> method;
  std::string author;
  std::string source;
};

struct Part {
  std::string name;
  std::string word;
  bool own = false;
  std::vector<Recipe> recipes;
};

struct Book {
  std::string title;
  std::vector<Part> parts;
};

struct ReadBook {
  Book book;
  std::string fault;  // why the JSON is no cookbook; empty when it was read
};

ReadBook read_book(std::string_view json);

}  // namespace typeset
