// Whether a program left the terminal's display modes as a shell expects them:
// no scroll region and autowrap on. Used after the program's end, it writes on
// the terminal as the shell would: a line feed on the bottom row, which scrolls
// the whole screen only when no scroll region is left, then a line one
// character wider than the screen, which runs on to the next row only when
// autowrap is on; last, a mark on row 1, which tells that the probe has arrived.
#pragma once

#include <gtest/gtest.h>

#include "testing/pty_session.h"

namespace e2e {

testing::AssertionResult display_modes_given_back(PtySession& session);

// Whether the terminal's settings are as they were set before the start.
testing::AssertionResult terminal_as_at_start(const PtySession& session);

}  // namespace e2e
