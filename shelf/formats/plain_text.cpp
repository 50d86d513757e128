// References are read as a browser reads them in a page's text: the longest
// name HTML5 knows, numbers in decimal or hexadecimal with or without the
// ";", the numbers 128 to 159 as windows-1252 has them, and a number that
// names no character as U+FFFD.
#include "shelf/formats/plain_text.h"

#include <cctype>
#include <cstdint>

#include "shelf/formats/html_entities.h"
#include "shelf/formats/page_encoding.h"
#include "shelf/formats/utf8.h"

namespace shelf {

namespace {

char32_t referenced_character(std::uint64_t number) {
  if (number == 0 || number > 0x10FFFF) return 0xFFFD;
  if (number >= 0x80 && number <= 0x9F) return windows_1252(static_cast<unsigned char>(number));
  return static_cast<char32_t>(number);
}

struct NumberReference {
  std::size_t length = 0;  // of what follows the "&#"; 0 when it is none
  char32_t character = 0;
};

// The numeric reference after "&#" ("189;", "xBD;").
NumberReference number_at(std::string_view text) {
  const bool hex = !text.empty() && (text[0] == 'x' || text[0] == 'X');
  std::size_t at = hex ? 1 : 0;
  std::uint64_t number = 0;
  const std::size_t first_digit = at;
  for (; at < text.size(); ++at) {
    const unsigned char c = static_cast<unsigned char>(text[at]);
    if (!(hex ? std::isxdigit(c) : std::isdigit(c))) break;
    const std::uint64_t digit = std::isdigit(c) ? c - '0' : std::tolower(c) - 'a' + 10;
    number = std::min<std::uint64_t>(number * (hex ? 16 : 10) + digit, 0x110000);
  }
  if (at == first_digit) return {};
  return {at < text.size() && text[at] == ';' ? at + 1 : at, referenced_character(number)};
}

bool begins_reference(std::string_view text) {
  return text.starts_with('#') ? number_at(text.substr(1)).length > 0
                               : named_reference_at(text) != nullptr;
}

// The reference after an "&" decoded onto `out`; returns the length of what
// follows the "&" that it took, or 0 when the "&" begins none. An "&amp;"
// before another reference is that reference escaped once more.
std::size_t decode_reference(std::string_view text, std::string& out) {
  std::size_t escapes = 0;  // the length of the "amp;"s before the reference
  while ((text.substr(escapes, 4) == "amp;" || text.substr(escapes, 4) == "AMP;") &&
         begins_reference(text.substr(escapes + 4))) {
    escapes += 4;
  }
  const std::string_view reference = text.substr(escapes);
  if (reference.starts_with('#')) {
    const NumberReference number = number_at(reference.substr(1));
    if (number.length == 0) return 0;
    append_utf8(out, number.character);
    return escapes + 1 + number.length;
  }
  const NamedReference* named = named_reference_at(reference);
  if (named == nullptr) return 0;
  out += named->utf8;
  return escapes + named->name.size();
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
  for (std::string_view parting :
       {"p", "br", "li", "div", "ol", "ul", "h1", "h2", "h3", "h4", "h5", "h6", "tr"}) {
    if (is_tag_name(tag, parting)) out += '\n';
  }
  return end + 1;
}

std::string without_markup(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  while (!text.empty()) {
    std::size_t taken = 0;
    if (text[0] == '&') {
      taken = decode_reference(text.substr(1), out);
      if (taken > 0) ++taken;
    }
    if (text[0] == '<') taken = drop_tag(text, out);
    if (taken == 0) {
      out += text[0];
      taken = 1;
    }
    text.remove_prefix(taken);
  }
  return out;
}

enum class Blank { none, space, line_end };

// What the character at the start of the text is to the paragraphs, and its
// length: a line feed or Unicode's line and paragraph separators end a line;
// a space, a control character (C0, DEL and C1) and a no-break space are a
// blank.
std::pair<Blank, std::size_t> blank_at(std::string_view text) {
  const auto byte = [&](std::size_t i) {
    return i < text.size() ? static_cast<unsigned char>(text[i]) : 0;
  };
  if (byte(0) == '\n') return {Blank::line_end, 1};
  if (byte(0) <= ' ' || byte(0) == 0x7F) return {Blank::space, 1};
  if (byte(0) == 0xC2 && byte(1) >= 0x80 && byte(1) <= 0xA0) return {Blank::space, 2};
  if (byte(0) == 0xE2 && byte(1) == 0x80 && (byte(2) == 0xA8 || byte(2) == 0xA9)) {
    return {Blank::line_end, 3};
  }
  return {Blank::none, 1};
}

std::vector<std::string> paragraphs_of(std::string_view text) {
  std::vector<std::string> paragraphs;
  std::string paragraph;
  const auto end_paragraph = [&] {
    if (!paragraph.empty() && paragraph.back() == ' ') paragraph.pop_back();
    if (!paragraph.empty()) paragraphs.push_back(paragraph);
    paragraph.clear();
  };
  while (!text.empty()) {
    const auto [blank, length] = blank_at(text);
    if (blank == Blank::line_end) {
      end_paragraph();
    } else if (blank == Blank::space) {
      if (!paragraph.empty() && paragraph.back() != ' ') paragraph += ' ';
    } else {
      paragraph += text[0];
    }
    text.remove_prefix(length);
  }
  end_paragraph();
  return paragraphs;
}

std::string joined(const std::vector<std::string>& paragraphs) {
  std::string line;
  for (const std::string& paragraph : paragraphs) {
    line += (line.empty() ? "" : " ") + paragraph;
  }
  return line;
}

}  // namespace

std::vector<std::string> plain_paragraphs(std::string_view text) {
  return paragraphs_of(without_markup(text));
}

std::string plain_line(std::string_view text) {
  return joined(plain_paragraphs(text));
}

std::string markup_escaped(std::string_view plain) {
  std::string out;
  std::string unused;
  for (std::size_t at = 0; at < plain.size(); ++at) {
    const std::string_view rest = plain.substr(at);
    if (rest[0] == '&' && decode_reference(rest.substr(1), unused) > 0) {
      out += "&#38;";
    } else if (rest[0] == '<' && drop_tag(rest, unused) > 0) {
      out += "&lt;";
    } else {
      out += rest[0];
    }
  }
  return out;
}

}  // namespace shelf
