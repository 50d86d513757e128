// The settings a hand-over passes on in the environment, read back by the
// process that wrote them, and the /proc stat line that gives a process's
// start time. Settings read back are written again to the same settings.
#include "kit/terminal/saved_settings.h"

#include <termios.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "fuzz/require.h"

namespace {

using fuzz::require;

// The process the corpus's values were written by.
constexpr kit::ProcessIdentity kReader{4242, 1234567};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);

  if (const auto settings = kit::decode_saved_settings(text, kReader)) {
    const auto again =
        kit::decode_saved_settings(kit::encode_saved_settings(*settings, kReader), kReader);
    require(again && std::memcmp(&*again, &*settings, sizeof(termios)) == 0,
            "settings read back are written to the same settings");
  }

  kit::start_time_from_stat(text);
  return 0;
}
