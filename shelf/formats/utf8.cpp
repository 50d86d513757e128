// The ranges of the second byte that make a sequence well formed are those of
// the Unicode standard's table of well-formed byte sequences.
#include "shelf/formats/utf8.h"

namespace shelf {

namespace {

// Decoding sorts the first byte into a sequence length, the bits it contributes and the range its
// second byte may take, then checks each following byte and shifts in six bits from it. Encoding
// picks one to four bytes by the size of the code.
struct Lead {
  std::size_t length;
  char32_t bits;
  unsigned char low, high;  // the range of the byte after the lead
};

Lead lead_of(unsigned char byte) {
  if (byte >= 0xC2 && byte <= 0xDF) return {2, byte & 0x1Fu, 0x80, 0xBF};
  // E0, ED, F0 and F4 narrow the second byte's range; ED must be tested before the E1 to EF range
  // that contains it.
  if (byte == 0xE0) return {3, 0, 0xA0, 0xBF};
  if (byte == 0xED) return {3, 0x0D, 0x80, 0x9F};
  if (byte >= 0xE1 && byte <= 0xEF) return {3, byte & 0x0Fu, 0x80, 0xBF};
  if (byte == 0xF0) return {4, 0, 0x90, 0xBF};
  if (byte >= 0xF1 && byte <= 0xF3) return {4, byte & 0x07u, 0x80, 0xBF};
  if (byte == 0xF4) return {4, 4, 0x80, 0x8F};
  return {0, 0, 0, 0};
}

}  // namespace

Utf8Char utf8_char_at(std::string_view text, std::size_t at) {
  const auto first = static_cast<unsigned char>(text[at]);
  if (first < 0x80) return {first, 1, true};
  const Lead lead = lead_of(first);
  const Utf8Char invalid{first, 1, false};
  // The subtraction cannot wrap, because `at` lies before the end.
  if (lead.length == 0 || text.size() - at < lead.length) return invalid;
  char32_t code = lead.bits;
  for (std::size_t i = 1; i < lead.length; ++i) {
    const auto byte = static_cast<unsigned char>(text[at + i]);
    const unsigned char low = i == 1 ? lead.low : 0x80, high = i == 1 ? lead.high : 0xBF;
    if (byte < low || byte > high) return invalid;
    // For C3 A9 the lead gives 3, and 3 << 6 | 0x29 is 0xE9, "é".
    code = (code << 6) | (byte & 0x3Fu);
  }
  return {code, lead.length, true};
}

void append_utf8(std::string& out, char32_t code) {
  const auto byte = [&out](char32_t value) { out += static_cast<char>(value); };
  // Replaced before the length is chosen, so U+FFFD takes the three-byte branch.
  if (code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) code = 0xFFFD;
  if (code < 0x80) {
    byte(code);
  } else if (code < 0x800) {
    byte(0xC0 | (code >> 6));
    byte(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    byte(0xE0 | (code >> 12));
    byte(0x80 | ((code >> 6) & 0x3F));
    byte(0x80 | (code & 0x3F));
  } else {
    byte(0xF0 | (code >> 18));
    byte(0x80 | ((code >> 12) & 0x3F));
    byte(0x80 | ((code >> 6) & 0x3F));
    byte(0x80 | (code & 0x3F));
  }
}

locale_t utf8_locale() {
  static const locale_t locale = newlocale(LC_CTYPE_MASK, "C.UTF-8", nullptr);
  return locale;
}

}  // namespace shelf
