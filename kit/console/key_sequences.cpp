// The table of escape sequences. Hand-written rows cover the unmodified keys of
// xterm and VTE (both cursor-key modes), tmux and screen, rxvt and the Linux
// console; the xterm forms with a modifier parameter (CSI 1;5D is CTRL+LEFT)
// are generated from the rows below, one per key and modifier.
#include "kit/console/key_sequences.h"

#include <string>
#include <unordered_map>

#include "kit/console/keys.h"

namespace kit {

namespace {

using Table = std::unordered_map<std::string, std::uint8_t>;

struct Row {
  const char* after_escape;
  std::uint8_t scan;
};

// Keys without modifiers.
// clang-format off
constexpr Row kPlainRows[] = {
    // Cursor keys: xterm/VTE normal mode (CSI), application mode (SS3).
    {"[A", scan::up}, {"[B", scan::down}, {"[C", scan::right}, {"[D", scan::left},
    {"OA", scan::up}, {"OB", scan::down}, {"OC", scan::right}, {"OD", scan::left},
    {"[H", scan::home}, {"[F", scan::end}, {"OH", scan::home}, {"OF", scan::end},
    // The editing keypad: VT220 style, as tmux, screen, the Linux console and rxvt send it.
    {"[1~", scan::home}, {"[4~", scan::end}, {"[7~", scan::home}, {"[8~", scan::end},
    {"[2~", scan::ins}, {"[3~", scan::del}, {"[5~", scan::page_up}, {"[6~", scan::page_down},
    // F1-F4: xterm/VTE (SS3), rxvt and PuTTY (CSI n ~), the Linux console (ESC [ [ A-E for F1-F5).
    {"OP", scan::f1}, {"OQ", scan::f1 + 1}, {"OR", scan::f1 + 2}, {"OS", scan::f1 + 3},
    {"[11~", scan::f1}, {"[12~", scan::f1 + 1}, {"[13~", scan::f1 + 2}, {"[14~", scan::f1 + 3},
    {"[[A", scan::f1}, {"[[B", scan::f1 + 1}, {"[[C", scan::f1 + 2}, {"[[D", scan::f1 + 3},
    {"[[E", scan::f1 + 4},
    // F5-F12, the same on every terminal named above.
    {"[15~", scan::f1 + 4}, {"[17~", scan::f1 + 5}, {"[18~", scan::f1 + 6},
    {"[19~", scan::f1 + 7}, {"[20~", scan::f1 + 8}, {"[21~", scan::f1 + 9},
    {"[23~", scan::f11}, {"[24~", scan::f12},
    // SHIFT+TAB.
    {"[Z", scan::shift_tab},
    // rxvt's CTRL forms of the cursor and editing keys.
    {"Od", scan::ctrl_left}, {"Oc", scan::ctrl_right}, {"[7^", scan::ctrl_home},
    {"[8^", scan::ctrl_end}, {"[5^", scan::ctrl_page_up}, {"[6^", scan::ctrl_page_down},
};
// clang-format on

// The xterm modified forms: CSI 1 ; m <final> for letter keys and CSI n ; m ~ for
// numbered keys, with m = 1 + (1 shift, 2 alt, 4 ctrl). Each key has a scan code
// for SHIFT, ALT and CTRL; a key with no such code of its own gives its plain one.
struct ModifiedKey {
  const char* form;  // "1;%A" style: the text before and after the modifier digit
  const char* tail;
  std::uint8_t plain, shifted, with_alt, with_ctrl;
};

constexpr ModifiedKey kModifiedKeys[] = {
    {"[1;", "A", scan::up, scan::up, scan::up, scan::up},
    {"[1;", "B", scan::down, scan::down, scan::down, scan::down},
    {"[1;", "C", scan::right, scan::right, scan::right, scan::ctrl_right},
    {"[1;", "D", scan::left, scan::left, scan::left, scan::ctrl_left},
    {"[1;", "H", scan::home, scan::home, scan::home, scan::ctrl_home},
    {"[1;", "F", scan::end, scan::end, scan::end, scan::ctrl_end},
    {"[2;", "~", scan::ins, scan::ins, scan::ins, scan::ins},
    {"[3;", "~", scan::del, scan::del, scan::del, scan::del},
    {"[5;", "~", scan::page_up, scan::page_up, scan::page_up, scan::ctrl_page_up},
    {"[6;", "~", scan::page_down, scan::page_down, scan::page_down, scan::ctrl_page_down},
    {"[1;", "P", scan::f1, scan::shift_f1, scan::alt_f1, scan::ctrl_f1},
    {"[1;", "Q", scan::f1 + 1, scan::shift_f1 + 1, scan::alt_f1 + 1, scan::ctrl_f1 + 1},
    {"[1;", "R", scan::f1 + 2, scan::shift_f1 + 2, scan::alt_f1 + 2, scan::ctrl_f1 + 2},
    {"[1;", "S", scan::f1 + 3, scan::shift_f1 + 3, scan::alt_f1 + 3, scan::ctrl_f1 + 3},
    {"[15;", "~", scan::f1 + 4, scan::shift_f1 + 4, scan::alt_f1 + 4, scan::ctrl_f1 + 4},
    {"[17;", "~", scan::f1 + 5, scan::shift_f1 + 5, scan::alt_f1 + 5, scan::ctrl_f1 + 5},
    {"[18;", "~", scan::f1 + 6, scan::shift_f1 + 6, scan::alt_f1 + 6, scan::ctrl_f1 + 6},
    {"[19;", "~", scan::f1 + 7, scan::shift_f1 + 7, scan::alt_f1 + 7, scan::ctrl_f1 + 7},
    {"[20;", "~", scan::f1 + 8, scan::shift_f1 + 8, scan::alt_f1 + 8, scan::ctrl_f1 + 8},
    {"[21;", "~", scan::f1 + 9, scan::shift_f1 + 9, scan::alt_f1 + 9, scan::ctrl_f1 + 9},
    {"[23;", "~", scan::f11, scan::shift_f11, scan::alt_f11, scan::ctrl_f11},
    {"[24;", "~", scan::f12, scan::shift_f11 + 1, scan::alt_f11 + 1, scan::ctrl_f11 + 1},
};

// ALT with a letter or digit arrives as ESC and the character.
constexpr std::string_view kAltLetterRows[] = {"qwertyuiop", "asdfghjkl", "zxcvbnm"};
constexpr std::uint8_t kAltLetterFirstScan[] = {16, 30, 44};
constexpr std::string_view kAltDigits = "1234567890-=";

std::uint8_t with_modifier(const ModifiedKey& key, int modifier) {
  const int bits = modifier - 1;  // 1 shift, 2 alt, 4 ctrl
  if (bits & 4) return key.with_ctrl;
  if (bits & 2) return key.with_alt;
  if (bits & 1) return key.shifted;
  return key.plain;
}

Table build_table() {
  Table table;
  for (const Row& row : kPlainRows) table.emplace(row.after_escape, row.scan);
  for (const ModifiedKey& key : kModifiedKeys) {
    for (int modifier = 1; modifier <= 8; ++modifier) {
      table.emplace(std::string(key.form) + std::to_string(modifier) + key.tail,
                    with_modifier(key, modifier));
      // Older xterms send the modified F1-F4 as SS3 with the modifier digit.
      if (std::string_view(key.form) == "[1;" &&
          std::string_view("PQRS").find(key.tail[0]) != std::string_view::npos) {
        table.emplace("O" + std::to_string(modifier) + key.tail, with_modifier(key, modifier));
      }
    }
  }
  for (int r = 0; r < 3; ++r) {
    for (std::size_t i = 0; i < kAltLetterRows[r].size(); ++i) {
      const auto scan_code = static_cast<std::uint8_t>(kAltLetterFirstScan[r] + i);
      const char letter = kAltLetterRows[r][i];
      table.emplace(std::string(1, letter), scan_code);
      table.emplace(std::string(1, static_cast<char>(letter - 'a' + 'A')), scan_code);
    }
  }
  for (std::size_t i = 0; i < kAltDigits.size(); ++i) {
    table.emplace(std::string(1, kAltDigits[i]), static_cast<std::uint8_t>(scan::alt_1 + i));
  }
  return table;
}

}  // namespace

std::optional<std::uint8_t> lookup_sequence(std::string_view after_escape) {
  static const Table table = build_table();
  const auto found = table.find(std::string(after_escape));
  if (found == table.end()) return std::nullopt;
  return found->second;
}

}  // namespace kit
