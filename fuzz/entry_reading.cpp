// A finished entry read as a number and as a text item, as the prompts read it.
// An accepted number is finite; a plain whole number of up to seven digits,
// read without strtof, is what strtof reads; a text item is a part of the entry.
#include "kit/console/entry_reading.h"

#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "fuzz/require.h"

namespace {

using fuzz::require;

// [sign] and one to seven digits, blanks around: the form read without strtof.
bool is_short_whole_number(std::string_view entry) {
  const auto first = entry.find_first_not_of(" \t");
  if (first == std::string_view::npos) return false;
  std::string_view s = entry.substr(first, entry.find_last_not_of(" \t") + 1 - first);
  if (s.front() == '+' || s.front() == '-') s.remove_prefix(1);
  return !s.empty() && s.size() <= 7 && s.find_first_not_of("0123456789") == std::string_view::npos;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string entry(reinterpret_cast<const char*>(data), size);

  const kit::NumberReading number = kit::read_number_entry(entry);
  if (number.verdict == kit::NumberVerdict::accepted) {
    require(std::isfinite(number.value), "an accepted number is finite");
  }
  if (is_short_whole_number(entry)) {
    require(number.verdict == kit::NumberVerdict::accepted, "a short whole number is accepted");
    const float by_strtof = std::strtof(entry.c_str(), nullptr);
    require(std::bit_cast<std::uint32_t>(number.value) == std::bit_cast<std::uint32_t>(by_strtof),
            "a short whole number reads as strtof reads it");
  }

  if (const auto text = kit::read_text_entry(entry)) {
    require(entry.find(*text) != std::string::npos, "a text item is a part of the entry");
  }
  return 0;
}
