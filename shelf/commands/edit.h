// `edit mine/N`: the recipe's text (shelf/formats/edit_text.h) in a temporary
// file for the user's editor (shelf/commands/editor.h), read back when the
// editor ends and handed to the store. A text that breaks a rule, or that the
// store refuses, goes back into the editor with the fault in a comment line
// on top, as crontab -e and visudo do, until it is mended; a text returned as
// it was handed over, or emptied, changes nothing, and says so in one line.
// The file is the user's alone (0600, in $TMPDIR or /tmp) and is removed on
// every way out; a hangup or termination while the edit runs comes after the
// file is gone.
#pragma once

#include <functional>
#include <string>

#include "shelf/library/own_recipe.h"

namespace shelf {

// Edits the recipe; `store` keeps the changed recipe and returns its refusal,
// or an empty text when it kept it. Without a terminal (standard input or
// output not one) it is refused. Returns the exit status.
int edit_recipe(const OwnRecipe& current,
                const std::function<std::string(const OwnRecipe& changed)>& store);

}  // namespace shelf
