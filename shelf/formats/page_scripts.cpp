// The page is searched in lower case for its tags; a script's contents are
// skipped whole, so that a "<script" written inside another is not one.
// "//" and "/* */" comments around the JSON (as in "// <![CDATA[") are left
// to the parser, which is told to pass over comments.
#include "shelf/formats/page_scripts.h"

#include "shelf/formats/page_encoding.h"

namespace shelf {

namespace {

// These blanks are used to trim a script's text, to find a page's first real character and to tell
// where the tag name "<script" ends.
constexpr std::string_view kBlanks = " \t\r\n\f";

std::string_view trimmed(std::string_view text) {
  const auto from = text.find_first_not_of(kBlanks);
  if (from == std::string_view::npos) return {};
  return text.substr(from, text.find_last_not_of(kBlanks) - from + 1);
}

// Openings and closings are taken off independently, so one without its partner goes too. A pass
// handles "<!--" outside "<![CDATA["; the reverse nesting needs a second pass, hence the loop. It
// ends because each further pass needs a shorter text than the last.
std::string_view unwrapped(std::string_view text) {
  for (;;) {
    text = trimmed(text);
    const std::size_t size = text.size();
    for (std::string_view opening : {"<!--", "<![CDATA["}) {
      if (text.starts_with(opening)) text.remove_prefix(opening.size());
    }
    for (std::string_view closing : {"-->", "]]>"}) {
      if (text.ends_with(closing)) text.remove_suffix(closing.size());
    }
    if (text.size() == size) return text;
  }
}

void append_escaped(std::string& out, char c) {
  static constexpr char kHex[] = "0123456789abcdef";
  if (c == '\n') {
    out += "\\n";
  } else if (c == '\t') {
    out += "\\t";
  } else if (c == '\r') {
    out += "\\r";
  } else {
    out += "\\u00";
    out += kHex[(c >> 4) & 0xF];
    out += kHex[c & 0xF];
  }
}

}  // namespace

bool is_web_page(std::string_view text) {
  const auto first = text.find_first_not_of(kBlanks);
  return first != std::string_view::npos && text[first] == '<';
}

// The views returned point into `page`, which must outlive them. Lowering ASCII keeps the length,
// so offsets found in `folded` hold in `page` too.
std::vector<std::string_view> json_ld_scripts(std::string_view page) {
  const std::string folded = ascii_lowered(page);
  std::vector<std::string_view> scripts;
  for (std::size_t at = 0;;) {
    const auto script = folded.find("<script", at);
    if (script == std::string::npos) break;
    // Without a comment the find gives npos, the greatest value, so the test fails. A comment left
    // open ends the search, and the scripts already found are kept.
    if (const auto comment = folded.find("<!--", at); comment < script) {
      const auto comment_end = folded.find("-->", comment + 4);
      if (comment_end == std::string::npos) break;
      at = comment_end + 3;
      continue;
    }
    const auto tag_end = folded.find('>', script);
    const auto end = folded.find("</script", tag_end);
    if (tag_end == std::string::npos || end == std::string::npos) break;
    const std::string_view tag = std::string_view(folded).substr(script, tag_end - script);
    // "<script" has 7 characters; the next must be a blank or the tag's end, so "<scripts>" does
    // not count.
    const bool is_script = tag.size() == 7 || kBlanks.find(tag[7]) != std::string_view::npos;
    if (is_script && tag.find("application/ld+json") != std::string_view::npos) {
      // Cut from `page`, not `folded`, so that the JSON keeps its capitals.
      scripts.push_back(page.substr(tag_end + 1, end - tag_end - 1));
    }
    at = end + 8;
  }
  return scripts;
}

std::string parsable_json(std::string_view text) {
  text = unwrapped(text);
  std::string out;
  out.reserve(text.size());
  bool in_string = false, escaped = false;
  for (const char c : text) {
    // Outside strings a raw tab or line end is legal JSON and is copied unchanged.
    if (in_string && static_cast<unsigned char>(c) < 0x20) {
      append_escaped(out, c);
      escaped = false;
      continue;
    }
    out += c;
    if (escaped) {
      escaped = false;
    } else if (in_string && c == '\\') {
      escaped = true;
    } else if (c == '"') {
      in_string = !in_string;
    }
  }
  return out;
}

}  // namespace shelf
