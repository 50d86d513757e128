// A table of the letters of Latin-1 and Latin Extended-A, and the few other
// characters a recipe uses; everything is decoded from UTF-8 by hand.
#include "shelf/formats/ascii_folding.h"

#include <cctype>
#include <cstdint>
#include <optional>
#include <span>

#include "shelf/formats/utf8.h"

namespace shelf {

namespace {

// U+00C0 to U+00FF.
constexpr const char* kLatin1[] = {
    "A", "A", "A", "A", "A", "A", "AE", "C", "E", "E", "E", "E", "I", "I", "I",  "I",
    "D", "N", "O", "O", "O", "O", "O",  "x", "O", "U", "U", "U", "U", "Y", "Th", "ss",
    "a", "a", "a", "a", "a", "a", "ae", "c", "e", "e", "e", "e", "i", "i", "i",  "i",
    "d", "n", "o", "o", "o", "o", "o",  "/", "o", "u", "u", "u", "u", "y", "th", "y"};

// U+0100 to U+017F.
constexpr const char* kLatinExtendedA[] = {
    "A", "a", "A",  "a",  "A", "a", "C", "c", "C", "c", "C", "c", "C", "c", "D", "d",
    "D", "d", "E",  "e",  "E", "e", "E", "e", "E", "e", "E", "e", "G", "g", "G", "g",
    "G", "g", "G",  "g",  "H", "h", "H", "h", "I", "i", "I", "i", "I", "i", "I", "i",
    "I", "i", "IJ", "ij", "J", "j", "K", "k", "k", "L", "l", "L", "l", "L", "l", "L",
    "l", "L", "l",  "N",  "n", "N", "n", "N", "n", "n", "N", "n", "O", "o", "O", "o",
    "O", "o", "OE", "oe", "R", "r", "R", "r", "R", "r", "S", "s", "S", "s", "S", "s",
    "S", "s", "T",  "t",  "T", "t", "T", "t", "U", "u", "U", "u", "U", "u", "U", "u",
    "U", "u", "U",  "u",  "W", "w", "Y", "y", "Y", "Z", "z", "Z", "z", "Z", "z", "s"};

struct Special {
  char32_t code;
  const char* text;
};

// Vulgar fractions, written apart from a whole number before them.
constexpr Special kFractions[] = {{U'\u00BD', "1/2"}, {U'\u2153', "1/3"}, {U'\u2154', "2/3"},
                                  {U'\u00BC', "1/4"}, {U'\u00BE', "3/4"}, {U'\u2155', "1/5"},
                                  {U'\u2156', "2/5"}, {U'\u2157', "3/5"}, {U'\u2158', "4/5"},
                                  {U'\u2159', "1/6"}, {U'\u215A', "5/6"}, {U'\u2150', "1/7"},
                                  {U'\u215B', "1/8"}, {U'\u215C', "3/8"}, {U'\u215D', "5/8"},
                                  {U'\u215E', "7/8"}, {U'\u2151', "1/9"}, {U'\u2152', "1/10"}};

// Words, written apart from the text around them.
constexpr Special kWords[] = {{U'\u00B0', "degrees"},
                              {U'\u00BA', "degrees"},
                              {U'\u2103', "degrees C"},
                              {U'\u2109', "degrees F"}};

constexpr Special kOthers[] = {
    {U'\u00A0', " "},  {U'\u2007', " "},  {U'\u202F', " "},  {U'\u3000', " "},   {U'\u00AD', ""},
    {U'\u200B', ""},   {U'\u200C', ""},   {U'\u200D', ""},   {U'\u2060', ""},    {U'\uFEFF', ""},
    {U'\u2018', "'"},  {U'\u2019', "'"},  {U'\u201A', "'"},  {U'\u201B', "'"},   {U'\u2032', "'"},
    {U'\u00B4', "'"},  {U'\u201C', "\""}, {U'\u201D', "\""}, {U'\u201E', "\""},  {U'\u2033', "\""},
    {U'\u00AB', "\""}, {U'\u00BB', "\""}, {U'\u2010', "-"},  {U'\u2011', "-"},   {U'\u2012', "-"},
    {U'\u2013', "-"},  {U'\u2014', "-"},  {U'\u2015', "-"},  {U'\u2212', "-"},   {U'\u2026', "..."},
    {U'\u2022', "*"},  {U'\u00B7', "*"},  {U'\u00D7', "x"},  {U'\u2044', "/"},   {U'\u2215', "/"},
    {U'\u00B9', "1"},  {U'\u00B2', "2"},  {U'\u00B3', "3"},  {U'\u00A9', "(c)"}, {U'\u00AE', ""},
    {U'\u2122', ""},   {U'\u00BF', "?"},  {U'\u00A1', "!"},  {U'\u00A3', "L"},   {U'\u20AC', "EUR"},
    {U'\u00A2', "c"},  {U'\u00A7', "S"},  {U'\u00B5', "u"}};

const char* found_in(std::span<const Special> table, char32_t code) {
  for (const Special& s : table) {
    if (s.code == code) return s.text;
  }
  return nullptr;
}

// The next character of the UTF-8 text, or nothing for a byte that does not
// begin a well-formed one (which is then taken alone).
std::optional<char32_t> next_character(std::string_view& text) {
  const Utf8Char c = utf8_char_at(text, 0);
  text.remove_prefix(c.length);
  return c.valid ? std::optional(c.code) : std::nullopt;
}

// Appends, with one blank between it and a letter or digit before it; the
// caller puts one between it and a letter or digit after it.
void append_apart(std::string& out, std::string_view text) {
  if (!out.empty() && std::isalnum(static_cast<unsigned char>(out.back()))) out += ' ';
  out += text;
}

}  // namespace

constexpr char32_t kReplacementCharacter = 0xFFFD;

std::string book_ascii(std::string_view utf8) {
  std::string out;
  bool apart_from_next = false;
  while (!utf8.empty()) {
    // A byte that starts no character comes out as any unknown character does.
    const char32_t code = next_character(utf8).value_or(kReplacementCharacter);
    if (apart_from_next && code < 0x80 && std::isalnum(static_cast<int>(code))) out += ' ';
    apart_from_next = false;
    if (code == '\n' || (code >= 32 && code < 127)) {
      out += static_cast<char>(code);
    } else if (code < 32 || (code >= 127 && code < 0xA0)) {
      out += ' ';
    } else if (code >= 0x300 && code < 0x370) {
      // a combining accent: the letter before it is written plain
    } else if (code >= 0xC0 && code < 0x100) {
      out += kLatin1[code - 0xC0];
    } else if (code >= 0x100 && code < 0x180) {
      out += kLatinExtendedA[code - 0x100];
    } else if (const char* fraction = found_in(kFractions, code)) {
      append_apart(out, fraction);
      apart_from_next = true;
    } else if (const char* word = found_in(kWords, code)) {
      if (!out.empty() && out.back() != ' ') out += ' ';
      out += word;
      apart_from_next = true;
    } else if (const char* other = found_in(kOthers, code)) {
      out += other;
    } else {
      out += '?';
    }
  }
  return out;
}

}  // namespace shelf
