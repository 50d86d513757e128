// The probe of the display modes a program left behind.
#include "e2e/terminal_modes.h"

#include <string>
#include <thread>

namespace e2e {

namespace {
constexpr Millis kProbeLimit = 2000ms;
constexpr Millis kProbeSlice = 10ms;
constexpr std::string_view kMark = "modes probe";
}  // namespace

testing::AssertionResult display_modes_given_back(PtySession& session) {
  const int rows = session.screen().rows();
  const int cols = session.screen().cols();
  const std::string line(static_cast<std::size_t>(cols), 'w');
  session.write_as_shell("\x1b[" + std::to_string(rows) + ";1H" + std::string(kMark) + "\r\n" +
                         line + "w");
  auto probed = [&] {
    return session.row(rows - 2) == kMark && session.row(rows - 1) == line &&
           session.row(rows) == "w";
  };
  // The program may have ended long ago: wait for the probe's bytes, not for the program.
  const auto deadline = std::chrono::steady_clock::now() + kProbeLimit;
  while (!probed() && std::chrono::steady_clock::now() < deadline) {
    session.drain();
    if (!probed()) std::this_thread::sleep_for(kProbeSlice);
  }
  if (probed()) return testing::AssertionSuccess();
  return testing::AssertionFailure()
         << "a scroll region is left or autowrap is off: the probe's line feed on row " << rows
         << " should scroll the screen and its line of " << cols + 1
         << " characters run on to the next row\n"
         << session.screen_dump();
}

}  // namespace e2e
