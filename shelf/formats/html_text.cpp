// One pass over the text, each character kept or replaced.
#include "shelf/formats/html_text.h"

namespace shelf {

namespace {

// The text with each character that `replacement` gives a replacement for
// replaced by it; the others kept.
template <typename Replacement>
std::string replaced(std::string_view text, Replacement replacement) {
  std::string out;
  out.reserve(text.size());
  for (const char c : text) {
    const std::string_view instead = replacement(c);
    if (instead.empty()) {
      out += c;
    } else {
      out += instead;
    }
  }
  return out;
}

std::string_view html_reference(char c) {
  switch (c) {
    case '&':
      return "&amp;";
    case '<':
      return "&lt;";
    case '>':
      return "&gt;";
    case '"':
      return "&quot;";
    case '\'':
      return "&#39;";
    case '\t':
    case '\n':
      return {};
    default:
      const bool control = static_cast<unsigned char>(c) < 0x20 || c == 0x7f;
      return control ? "\xEF\xBF\xBD" : std::string_view{};
  }
}

std::string_view json_escape(char c) {
  switch (c) {
    case '<':
      return "\\u003c";
    case '>':
      return "\\u003e";
    case '&':
      return "\\u0026";
    default:
      return {};
  }
}

}  // namespace

std::string html_escaped(std::string_view text) {
  return replaced(text, html_reference);
}

std::string script_safe_json(std::string_view json) {
  return replaced(json, json_escape);
}

}  // namespace shelf
