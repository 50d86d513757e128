// Character references are decoded to UTF-8 before the ASCII folding, so that
// "&frac12;" and "½" come out alike.
#include "shelf/formats/plain_text.h"

#include <cctype>
#include <charconv>
#include <cstdint>

#include "shelf/formats/ascii_folding.h"

namespace shelf {

namespace {

struct Named {
  std::string_view name;
  std::string_view utf8;
};

constexpr Named kNamedReferences[] = {
    {"amp", "&"},         {"lt", "<"},          {"gt", ">"},          {"quot", "\""},
    {"apos", "'"},        {"nbsp", " "},        {"deg", "\u00B0"},    {"frac12", "\u00BD"},
    {"frac14", "\u00BC"}, {"frac34", "\u00BE"}, {"frac13", "\u2153"}, {"frac23", "\u2154"},
    {"frac18", "\u215B"}, {"ndash", "\u2013"},  {"mdash", "\u2014"},  {"hellip", "\u2026"},
    {"lsquo", "\u2018"},  {"rsquo", "\u2019"},  {"ldquo", "\u201C"},  {"rdquo", "\u201D"},
    {"times", "\u00D7"},  {"eacute", "\u00E9"}, {"egrave", "\u00E8"}, {"agrave", "\u00E0"},
    {"ccedil", "\u00E7"}, {"uuml", "\u00FC"},   {"ouml", "\u00F6"},   {"auml", "\u00E4"},
    {"ntilde", "\u00F1"}, {"szlig", "\u00DF"}};

void append_utf8(std::string& out, std::uint32_t code) {
  if (code == 0 || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) code = '?';
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    out += static_cast<char>(0xC0 | (code >> 6));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    out += static_cast<char>(0xE0 | (code >> 12));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (code >> 18));
    out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
}

// The reference at the start of `text` ("&amp;", "&#189;", "&#xBD;") decoded
// onto `out`; returns its length, or 0 when it is none, and the "&" stays.
std::size_t decode_reference(std::string_view text, std::string& out) {
  const auto end = text.find(';');
  if (end == std::string_view::npos || end > 10) return 0;
  const std::string_view name = text.substr(1, end - 1);
  if (name.starts_with('#')) {
    const bool hex = name.size() > 1 && (name[1] == 'x' || name[1] == 'X');
    const std::string_view digits = name.substr(hex ? 2 : 1);
    std::uint32_t code = 0;
    const auto [at, error] =
        std::from_chars(digits.data(), digits.data() + digits.size(), code, hex ? 16 : 10);
    if (digits.empty() || error != std::errc() || at != digits.data() + digits.size()) return 0;
    append_utf8(out, code);
    return end + 1;
  }
  for (const Named& named : kNamedReferences) {
    if (named.name == name) {
      out += named.utf8;
      return end + 1;
    }
  }
  return 0;
}

bool is_tag_name(std::string_view tag, std::string_view name) {
  if (tag.size() < name.size()) return false;
  for (std::size_t i = 0; i < name.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(tag[i])) != name[i]) return false;
  }
  return tag.size() == name.size() || !std::isalnum(static_cast<unsigned char>(tag[name.size()]));
}

// The tag at the start of `text` ("<p>", "</li>", "<br/>"), as a line end for
// a tag that parts paragraphs and as nothing for any other; returns its
// length, or 0 when the "<" begins no tag.
std::size_t drop_tag(std::string_view text, std::string& out) {
  const std::size_t from = text.size() > 1 && text[1] == '/' ? 2 : 1;
  if (from >= text.size() || !std::isalpha(static_cast<unsigned char>(text[from]))) return 0;
  const auto end = text.find('>');
  if (end == std::string_view::npos) return 0;
  const std::string_view tag = text.substr(from, end - from);
  for (std::string_view parting : {"p", "br", "li", "div", "ol", "ul", "h1", "h2", "h3", "h4"}) {
    if (is_tag_name(tag, parting)) out += '\n';
  }
  return end + 1;
}

std::string without_markup(std::string_view text) {
  std::string out;
  while (!text.empty()) {
    std::size_t taken = 0;
    if (text[0] == '&') taken = decode_reference(text, out);
    if (text[0] == '<') taken = drop_tag(text, out);
    if (taken == 0) {
      out += text[0];
      taken = 1;
    }
    text.remove_prefix(taken);
  }
  return out;
}

}  // namespace

std::vector<std::string> plain_paragraphs(std::string_view text) {
  const std::string ascii = book_ascii(without_markup(text));
  std::vector<std::string> paragraphs;
  std::string paragraph;
  const auto end_paragraph = [&] {
    if (!paragraph.empty() && paragraph.back() == ' ') paragraph.pop_back();
    if (!paragraph.empty()) paragraphs.push_back(paragraph);
    paragraph.clear();
  };
  for (char c : ascii) {
    if (c == '\n') {
      end_paragraph();
    } else if (c != ' ' || (!paragraph.empty() && paragraph.back() != ' ')) {
      paragraph += c;
    }
  }
  end_paragraph();
  return paragraphs;
}

std::string plain_line(std::string_view text) {
  std::string line;
  for (const std::string& paragraph : plain_paragraphs(text)) {
    line += (line.empty() ? "" : " ") + paragraph;
  }
  return line;
}

}  // namespace shelf
