// The escape sequences real terminals send for the extended keys, as a table
// from the bytes after ESC to the PC keyboard's scan code.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace kit {

// The scan code for the bytes that followed ESC, or none for an unknown sequence.
std::optional<std::uint8_t> lookup_sequence(std::string_view after_escape);

}  // namespace kit
