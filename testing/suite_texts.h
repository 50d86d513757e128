// What the end-to-end tests of the programs share: the prompts they wait for
// (as a terminal row shows them, without the closing blank), typing an entry,
// and the key that ends a fatal error screen.
#pragma once

#include <string_view>

#include "testing/pty_session.h"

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

// At "Hit any key to return to system": a key typed at once is thrown away with
// the type-ahead; one after the pause ends the program.
inline void press_after_the_pause(PtySession& session) {
  using namespace std::chrono_literals;
  session.type("y");
  EXPECT_TRUE(session.wait_quiet(600ms));
  EXPECT_TRUE(session.running());
  session.type("z");
  EXPECT_TRUE(session.exited_with(0));
}

}  // namespace e2e
