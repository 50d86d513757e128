// The commands that change the user's own recipes: import reads schema.org
// Recipe JSON-LD files and keeps their recipes, remove takes one out. Each
// returns the program's exit status, as the other commands do; what the
// store cannot do is thrown as a StoreFault.
#pragma once

#include <span>
#include <string_view>

#include "shelf/library/library.h"

namespace shelf {

// import [--again] FILE... (the files, the command's options read): every
// file is read first; if one of them cannot be read or holds no recipe,
// nothing is added. A recipe already kept (the same name and ingredients) is
// not kept again unless `again`.
int import_recipes(Library& library, std::span<const std::string_view> files, bool again);

// remove mine/N (the command's words, its options read)
int remove_recipe(Library& library, std::span<const std::string_view> words);

// The refusal for a command that wants own recipes where there are none.
// edit mine/N: the recipe in the user's editor (shelf/commands/edit.h), kept
// in one transaction when it was changed; refused where the recipe changed in
// the store while it was edited.
int edit_own_recipe(Library& library, std::span<const std::string_view> words);

int refuse_no_own_recipes();

}  // namespace shelf
