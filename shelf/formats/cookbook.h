// The cookbook: the recipes of an export gathered into a book, part by part,
// as a typesetter (the PDF) or a site (HTML) lays them out. A part is a
// category of the book ("Cakes and Frosting", called "cakes") or the user's
// own recipes ("My Recipes"); each recipe carries its name ("cakes/29"), its
// title, yield, ingredients as the book writes them (its own spellings, one an
// entry) and its method as steps under the names of their sections, as the
// other exports split it (shelf/formats/method.h). Its JSON form is what the
// typesetter reads.
#pragma once

#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "shelf/kitchen/amount.h"

namespace shelf {

class Library;

struct CookbookSection {
  std::string name;  // empty for the steps before the first heading
  std::vector<std::string> steps;
};

struct CookbookRecipe {
  std::string name;   // "cakes/29", "mine/3"
  std::string title;  // "CARROT CAKE"
  std::string yield;  // "36 cookies", or empty where the recipe says none
  std::string note;   // a line under the title (how it is scaled), or empty
  std::vector<std::string> ingredients;
  std::vector<CookbookSection> method;
  std::string author;  // own recipes only, where known
  std::string source;
};

struct CookbookPart {
  std::string name;  // "Cakes and Frosting", "My Recipes"
  std::string word;  // "cakes", "mine"
  bool own = false;  // the user's own recipes
  std::vector<CookbookRecipe> recipes;
};

struct Cookbook {
  std::string title;
  std::vector<CookbookPart> parts;
};

// A recipe scaled by a factor, as the user typed it.
struct CookbookScale {
  Amount factor;
  std::string typed;
};

// Why names made no cookbook: the first name that names no category or
// recipe, or several recipes (`meant` then holds their names), or "mine" when
// there are no own recipes.
struct CookbookFault {
  enum class Kind { unknown, ambiguous, no_own_recipes };
  Kind kind = Kind::unknown;
  std::string name;
  std::vector<std::string> meant;
};

struct NamedCookbook {
  Cookbook book;
  std::optional<CookbookFault> fault;
};

// The cookbook of the categories and recipes the names give (all the book and
// the own recipes when none), each part in the order of the categories and
// its recipes in the order of their menu, each once; `scale` scales every
// recipe's ingredients, in its list and in its steps. The recipes are the
// library's; an own recipe carries its author and source.
NamedCookbook cookbook_named(const Library& library, const std::vector<std::string_view>& names,
                             const std::optional<CookbookScale>& scale = {});

// The cookbook as JSON: {"title", "parts": [{"name", "word", "own", "recipes":
// [{"name", "title", "yield", "note", "ingredients": [...], "method":
// [{"name", "steps": [...]}], "author", "source"}]}]}.
nlohmann::json cookbook_json(const Cookbook& book);

}  // namespace shelf
