// Only UTF-8 and windows-1252 (with its names ISO-8859-1, Latin-1 and ASCII)
// are decoded: they are what recipe pages are written in. A UTF-8 sequence
// broken part way gives one U+FFFD, and the byte that broke it is read anew.
#include "shelf/formats/page_encoding.h"

#include <array>

#include "shelf/formats/page_scripts.h"
#include "shelf/formats/utf8.h"
#include "shelf/library/ascii_case.h"

namespace shelf {

namespace {

// The name after "charset=" in the text, lower case, without quotes; empty
// when there is none.
std::string charset_in(std::string_view text) {
  const std::string folded = ascii_lowered(text);
  const auto at = folded.find("charset");
  if (at == std::string::npos) return {};
  std::size_t from = folded.find_first_not_of(" \t", at + 7);
  if (from == std::string::npos || folded[from] != '=') return {};
  from = folded.find_first_not_of(" \t\"'", from + 1);
  if (from == std::string::npos) return {};
  const auto end = folded.find_first_of(" \t\"';>/", from);
  return folded.substr(from, end == std::string::npos ? std::string::npos : end - from);
}

// The charset a <meta> tag of the page names, or empty.
std::string meta_charset(std::string_view page) {
  const std::string folded = ascii_lowered(page);
  for (auto at = folded.find("<meta"); at != std::string::npos; at = folded.find("<meta", at + 5)) {
    const auto end = folded.find('>', at);
    if (end == std::string::npos) break;
    if (std::string name = charset_in(std::string_view(folded).substr(at, end - at));
        !name.empty()) {
      return name;
    }
  }
  return {};
}

bool is_windows_1252(std::string_view name) {
  for (std::string_view alias : {"iso-8859-1", "iso8859-1", "iso_8859-1", "latin1", "l1",
                                 "windows-1252", "cp1252", "x-cp1252", "us-ascii", "ascii"}) {
    if (name == alias) return true;
  }
  return false;
}

std::string from_windows_1252(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size() + bytes.size() / 8);
  for (const char c : bytes) append_utf8(out, windows_1252(static_cast<unsigned char>(c)));
  return out;
}

bool is_continuation(unsigned char byte) {
  return (byte & 0xC0) == 0x80;
}

struct Utf8Run {
  std::size_t length;  // the bytes of the character, or of the part before it broke
  bool whole;          // whether they are a well-formed character
};

Utf8Run utf8_run(std::string_view text) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(0);
  if (lead < 0x80) return {1, true};
  std::size_t length = 0;
  unsigned char low = 0x80, high = 0xBF;  // the bounds of the second byte
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;  // no surrogates
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    return {1, false};
  }
  if (text.size() < 2 || byte(1) < low || byte(1) > high) return {1, false};
  for (std::size_t i = 2; i < length; ++i) {
    if (i >= text.size() || !is_continuation(byte(i))) return {i, false};
  }
  return {length, true};
}

std::string well_formed_utf8(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size());
  while (!bytes.empty()) {
    const Utf8Run run = utf8_run(bytes);
    if (run.whole) {
      out.append(bytes.substr(0, run.length));
    } else {
      out += "\uFFFD";
    }
    bytes.remove_prefix(run.length);
  }
  return out;
}

}  // namespace

std::string ascii_lowered(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = ascii_lower(c);
  return out;
}

char32_t windows_1252(unsigned char byte) {
  static constexpr std::array<char32_t, 32> kHigh = {
      0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
      0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
      0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};
  return byte >= 0x80 && byte <= 0x9F ? kHigh[byte - 0x80] : byte;
}

std::string utf8_page(std::string_view bytes, std::string_view content_type) {
  if (bytes.starts_with("\xEF\xBB\xBF")) return well_formed_utf8(bytes.substr(3));
  std::string charset = charset_in(content_type);
  if (charset.empty() && is_web_page(bytes)) charset = meta_charset(bytes);
  return is_windows_1252(charset) ? from_windows_1252(bytes) : well_formed_utf8(bytes);
}

}  // namespace shelf
