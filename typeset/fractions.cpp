// A fraction is found as digits, a slash and digits, at most two of each,
// with neither a digit, a letter nor another slash on either side; a whole
// number one blank before it is drawn up to it.
#include "typeset/fractions.h"

#include <array>
#include <cctype>

namespace typeset {

namespace {

struct Vulgar {
  std::string_view fraction;
  std::string_view character;
};

constexpr std::array kVulgar = {
    Vulgar{"1/2", "½"}, Vulgar{"1/3", "⅓"}, Vulgar{"2/3", "⅔"}, Vulgar{"1/4", "¼"},
    Vulgar{"3/4", "¾"}, Vulgar{"1/5", "⅕"}, Vulgar{"2/5", "⅖"}, Vulgar{"3/5", "⅗"},
    Vulgar{"4/5", "⅘"}, Vulgar{"1/6", "⅙"}, Vulgar{"5/6", "⅚"}, Vulgar{"1/8", "⅛"},
    Vulgar{"3/8", "⅜"}, Vulgar{"5/8", "⅝"}, Vulgar{"7/8", "⅞"},
};

constexpr std::array<std::string_view, 10> kSuperscript = {"⁰", "¹", "²", "³", "⁴",
                                                           "⁵", "⁶", "⁷", "⁸", "⁹"};
constexpr std::array<std::string_view, 10> kSubscript = {"₀", "₁", "₂", "₃", "₄",
                                                         "₅", "₆", "₇", "₈", "₉"};

bool is_digit(char c) {
  return std::isdigit(static_cast<unsigned char>(c)) != 0;
}

// Whether the character next to a fraction leaves it a word of its own.
bool bounds(char c) {
  return !is_digit(c) && !std::isalpha(static_cast<unsigned char>(c)) && c != '/';
}

std::string set_fraction(std::string_view numerator, std::string_view denominator) {
  const std::string plain = std::string(numerator) + "/" + std::string(denominator);
  for (const Vulgar& vulgar : kVulgar) {
    if (vulgar.fraction == plain) return std::string(vulgar.character);
  }
  std::string set;
  for (char digit : numerator) set += kSuperscript[static_cast<std::size_t>(digit - '0')];
  set += "\u2044";
  for (char digit : denominator) set += kSubscript[static_cast<std::size_t>(digit - '0')];
  return set;
}

std::size_t digits_from(std::string_view text, std::size_t at) {
  std::size_t end = at;
  while (end < text.size() && is_digit(text[end])) ++end;
  return end - at;
}

}  // namespace

std::string with_fractions(std::string_view text) {
  std::string out;
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t numerator = digits_from(text, at);
    const bool word_start = at == 0 || bounds(text[at - 1]);
    if (numerator == 0 || !word_start) {
      out += text[at++];
      continue;
    }
    const std::size_t slash = at + numerator;
    const std::size_t denominator =
        slash < text.size() && text[slash] == '/' ? digits_from(text, slash + 1) : 0;
    const std::size_t end = slash + 1 + denominator;
    if (numerator > 2 || denominator == 0 || denominator > 2 ||
        (end < text.size() && !bounds(text[end])) || text[slash + 1] == '0') {
      out += text.substr(at, numerator);
      at += numerator;
      continue;
    }
    // "1 1/2": the blank between the whole number and its fraction goes.
    if (out.size() >= 2 && out.back() == ' ' && is_digit(out[out.size() - 2])) out.pop_back();
    out += set_fraction(text.substr(at, numerator), text.substr(slash + 1, denominator));
    at = end;
  }
  return out;
}

}  // namespace typeset
