// One pass over the text's characters, each looked at once.
#include "shelf/formats/shown_text.h"

#include <cstdio>

#include "shelf/formats/utf8.h"

namespace shelf {

namespace {

constexpr char32_t kReplacement = U'\uFFFD';

// The line feed counts as a control here, so shown() has to let it through by name when lines are
// kept.
bool is_control(char32_t code) {
  return code < 0x20 || (code >= 0x7F && code <= 0x9F);
}

std::string shown(std::string_view text, bool keep_line_feeds) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t at = 0; at < text.size();) {
    const Utf8Char c = utf8_char_at(text, at);
    at += c.length;
    if (!c.valid) {
      append_utf8(out, kReplacement);
    } else if (!is_control(c.code) || (keep_line_feeds && c.code == '\n')) {
      append_utf8(out, c.code);
    } else if (c.code < 0x20 || c.code == 0x7F) {
      out += '^';
      // Flipping bit 0x40 gives the caret letter: ESC 0x1B becomes 0x5B "[", and DEL 0x7F becomes
      // 0x3F "?".
      out += static_cast<char>(c.code ^ 0x40);
    } else {
      // Only 0x80 to 0x9F get here, so the text is six characters and its terminator, which fit in
      // 8.
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\u%04X", static_cast<unsigned>(c.code));
      out += escaped;
    }
  }
  return out;
}

}  // namespace

std::string shown_line(std::string_view text) {
  return shown(text, false);
}

std::string shown_lines(std::string_view text) {
  return shown(text, true);
}

// Stops at the first hit; a line feed counts as one.
bool holds_control(std::string_view text) {
  for (std::size_t at = 0; at < text.size();) {
    const Utf8Char c = utf8_char_at(text, at);
    if (!c.valid || is_control(c.code)) return true;
    at += c.length;
  }
  return false;
}

}  // namespace shelf
