// The commands that change the user's own recipes: import reads schema.org
// Recipe JSON-LD files and adds their recipes in the book's form, remove takes
// one out. Each returns the program's exit status, as the other commands do.
#pragma once

#include <span>
#include <string_view>

namespace shelf {

// import FILE... (the files, the command's options read): every file is read
// first; if one of them cannot be read or holds no recipe, nothing is added.
int import_recipes(std::span<const std::string_view> files);

// remove mine/N (the command's words, its options read)
int remove_recipe(std::span<const std::string_view> words);

// The refusal for a command that wants own recipes where there are none.
int refuse_no_own_recipes();

}  // namespace shelf
