// The probe of the display modes a program left behind.
#include "testing/terminal_modes.h"

#include <string>
#include <thread>

namespace e2e {

namespace {
constexpr Millis kProbeLimit = 2000ms;
constexpr Millis kProbeSlice = 10ms;
constexpr std::string_view kMark = "modes probe";
// Written last, at the top left, where the modes do not matter: the probe has arrived.
constexpr std::string_view kArrived = "probe arrived";
}  // namespace

testing::AssertionResult display_modes_given_back(PtySession& session) {
  const int rows = session.screen().rows();
  const int cols = session.screen().cols();
  const std::string line(static_cast<std::size_t>(cols), 'w');
  session.write_as_shell("\x1b[" + std::to_string(rows) + ";1H" + std::string(kMark) + "\r\n" +
                         line + "w\x1b[H" + std::string(kArrived));
  // The program may have ended long ago: wait for the probe's bytes, not for the program.
  auto arrived = [&] { return session.row(1).rfind(kArrived, 0) == 0; };
  const auto deadline = std::chrono::steady_clock::now() + kProbeLimit;
  while (!arrived() && std::chrono::steady_clock::now() < deadline) {
    session.drain();
    if (!arrived()) std::this_thread::sleep_for(kProbeSlice);
  }
  if (!arrived()) return testing::AssertionFailure() << "the probe did not reach the screen";
  if (session.row(rows - 2) == kMark && session.row(rows - 1) == line && session.row(rows) == "w") {
    return testing::AssertionSuccess();
  }
  return testing::AssertionFailure()
         << "a scroll region is left or autowrap is off: the probe's line feed on row " << rows
         << " should scroll the screen and its line of " << cols + 1
         << " characters run on to the next row\n"
         << session.screen_dump();
}

testing::AssertionResult terminal_as_at_start(const PtySession& session) {
  const std::string difference =
      termios_difference(session.termios_at_start(), session.termios_now());
  if (difference.empty()) return testing::AssertionSuccess();
  return testing::AssertionFailure() << "the terminal's settings differ: " << difference;
}

}  // namespace e2e
