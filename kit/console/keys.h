// A key as the keyboard reports it: a character key (one character, ENTER 13,
// ESC 27, BACKSPACE 8, TAB 9, control combinations 1-31) or an extended key
// (character 0 and the PC keyboard's scan code). A character the single-byte
// screen cannot show (a byte 0, or a non-ASCII character typed in UTF-8) is one
// key of its own kind: the entry refuses it and a key wait ends on it.
#pragma once

#include <cstdint>
#include <string>

namespace kit {

struct Key {
  enum class Kind : std::uint8_t { character, extended, unshowable };
  Kind kind = Kind::character;
  std::uint8_t code = 0;  // the character, the scan code, or the first byte typed

  static Key character(std::uint8_t c) { return {Kind::character, c}; }
  static Key extended(std::uint8_t scan) { return {Kind::extended, scan}; }
  static Key unshowable(std::uint8_t first_byte) { return {Kind::unshowable, first_byte}; }

  bool is_character(std::uint8_t c) const { return kind == Kind::character && code == c; }
  // What read_key returns: one character, or character 0 and the scan code.
  std::string text() const;
  bool operator==(const Key&) const = default;
};

namespace chars {
inline constexpr std::uint8_t ctrl_c = 3;
inline constexpr std::uint8_t backspace = 8;
inline constexpr std::uint8_t tab = 9;
inline constexpr std::uint8_t enter = 13;
inline constexpr std::uint8_t esc = 27;
}  // namespace chars

// Scan codes of the PC keyboard for the extended keys the suite knows.
namespace scan {
inline constexpr std::uint8_t shift_tab = 15;
inline constexpr std::uint8_t f1 = 59;  // F1 to F10 are 59 to 68
inline constexpr std::uint8_t home = 71;
inline constexpr std::uint8_t up = 72;
inline constexpr std::uint8_t page_up = 73;
inline constexpr std::uint8_t left = 75;
inline constexpr std::uint8_t right = 77;
inline constexpr std::uint8_t end = 79;
inline constexpr std::uint8_t down = 80;
inline constexpr std::uint8_t page_down = 81;
inline constexpr std::uint8_t ins = 82;
inline constexpr std::uint8_t del = 83;
inline constexpr std::uint8_t shift_f1 = 84;  // SHIFT+F1-F10 84-93
inline constexpr std::uint8_t ctrl_f1 = 94;   // CTRL+F1-F10 94-103
inline constexpr std::uint8_t alt_f1 = 104;   // ALT+F1-F10 104-113
inline constexpr std::uint8_t ctrl_left = 115;
inline constexpr std::uint8_t ctrl_right = 116;
inline constexpr std::uint8_t ctrl_end = 117;
inline constexpr std::uint8_t ctrl_page_down = 118;
inline constexpr std::uint8_t ctrl_home = 119;
inline constexpr std::uint8_t alt_1 = 120;  // ALT+1 to ALT+= 120-131
inline constexpr std::uint8_t ctrl_page_up = 132;
inline constexpr std::uint8_t f11 = 133;
inline constexpr std::uint8_t f12 = 134;
inline constexpr std::uint8_t shift_f11 = 135;
inline constexpr std::uint8_t ctrl_f11 = 137;
inline constexpr std::uint8_t alt_f11 = 139;

// F1-F12 with or without SHIFT, CTRL or ALT.
bool is_function_key(std::uint8_t scan_code);
}  // namespace scan

}  // namespace kit
