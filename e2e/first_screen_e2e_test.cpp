// Each program's first screen reaches the terminal as the program's own code
// drew it at build time, and only once: the suite's modes (with the rows below
// the suite erased on a taller terminal), those bytes, and nothing more until
// a key comes.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <utility>

#include "kit/terminal/tty.h"
#include "testing/pty_session.h"

namespace torven {
extern const std::string_view kFirstScreen;
}
namespace cakes {
extern const std::string_view kFirstScreen;
}
namespace quillet {
extern const std::string_view kFirstScreen;
}
namespace quiltor {
extern const std::string_view kFirstScreen;
}

namespace {

using namespace std::chrono_literals;

TEST(FirstScreens, GoOutOnceAsDrawnAtBuildTime) {
  struct Case {
    const char* program;
    std::string_view drawn;
    int rows;
  };
  const Case cases[] = {
      {"TORVEN.EXE", torven::kFirstScreen, 25},   {"RIDAR.EXE", cakes::kFirstScreen, 25},
      {"QUILLET.EXE", quillet::kFirstScreen, 25}, {"QUILTOR.EXE", quiltor::kFirstScreen, 25},
      {"TORVEN.EXE", torven::kFirstScreen, 30},
  };
  for (const Case& c : cases) {
    e2e::SessionOptions options;
    options.program = c.program;
    options.rows = c.rows;
    e2e::PtySession session(std::move(options));
    std::string expected(kit::kSuiteModes);
    if (c.rows > 25) expected += "\x1b[26;1H\x1b[J";
    expected += c.drawn;
    EXPECT_TRUE(session.wait_for([&] { return session.output().size() >= expected.size(); }));
    EXPECT_TRUE(session.wait_quiet(300ms));
    EXPECT_EQ(session.output(), expected) << c.program << " on " << c.rows << " rows";
  }
}

}  // namespace
