// What the end-to-end tests of the programs share: the prompts they wait for
// (as a terminal row shows them, without the closing blank) and typing an entry.
#pragma once

#include <string_view>

#include "e2e/pty_session.h"

namespace e2e {

inline constexpr std::string_view kTitlePrompt =
    "To view a recipe make a selection and press ENTER?";
inline constexpr std::string_view kMenuPrompt = "Make a selection and press ENTER to see recipe?";
inline constexpr std::string_view kHitAnyKey = "Hit any key to return to system";

// Types an entry and ENTER.
inline void enter(PtySession& session, std::string_view typed) {
  session.type(typed);
  session.type(keys::ENTER);
}

}  // namespace e2e
