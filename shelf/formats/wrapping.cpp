// Greedy: each line takes as many words as fit. The widths are wcwidth's
// under the C.UTF-8 locale, which every glibc system has.
#include "shelf/formats/wrapping.h"

#include <wchar.h>

#include "shelf/formats/utf8.h"

namespace shelf {

namespace {

std::size_t char_width(char32_t code) {
  if (code < 0x7F) return 1;
  const locale_t locale = utf8_locale();
  if (locale == nullptr) return 1;
  const locale_t before = uselocale(locale);
  const int width = wcwidth(static_cast<wchar_t>(code));
  uselocale(before);
  return width < 0 ? 1 : static_cast<std::size_t>(width);
}

std::size_t width_at(std::string_view text, std::size_t at, std::size_t& length) {
  const Utf8Char c = utf8_char_at(text, at);
  length = c.length;
  return c.valid ? char_width(c.code) : 1;
}

// The lines being made, and the one being filled.
class Lines {
 public:
  Lines(std::size_t width, std::size_t hanging) : width_(width), hanging_(hanging) {}

  void add_word(std::string_view word) {
    std::size_t word_width = display_width(word);
    if (!fresh_ && columns_ + 1 + word_width > width_) end_line();
    if (!fresh_) append(" ", 1);
    while (columns_ + word_width > width_) {
      const Part part = add_part_of(word);
      word.remove_prefix(part.bytes);
      word_width -= part.columns;
    }
    append(word, word_width);
  }

  std::vector<std::string> done() {
    if (!fresh_) lines_.push_back(line_);
    return std::move(lines_);
  }

 private:
  void append(std::string_view text, std::size_t columns) {
    line_ += text;
    columns_ += columns;
    fresh_ = fresh_ && text.empty();
  }

  void end_line() {
    lines_.push_back(line_);
    line_.assign(hanging_, ' ');
    columns_ = hanging_;
    fresh_ = true;
  }

  struct Part {
    std::size_t bytes, columns;
  };

  // Fills the line with the word's start (with the marks that combine with its
  // last character), ends the line, and returns what it took.
  Part add_part_of(std::string_view word) {
    Part taken{0, 0};
    std::size_t length = 0;
    while (taken.bytes < word.size()) {
      const std::size_t width = width_at(word, taken.bytes, length);
      const bool first = taken.bytes == 0 && fresh_;  // one is taken where none fits
      if (columns_ + taken.columns + width > width_ && !first) break;
      taken.bytes += length;
      taken.columns += width;
    }
    append(word.substr(0, taken.bytes), taken.columns);
    end_line();
    return taken;
  }

  std::size_t width_, hanging_;
  std::vector<std::string> lines_;
  std::string line_;
  std::size_t columns_ = 0;
  bool fresh_ = true;  // the line holds no word yet
};

}  // namespace

std::size_t display_width(std::string_view utf8) {
  std::size_t columns = 0, length = 0;
  for (std::size_t at = 0; at < utf8.size(); at += length) columns += width_at(utf8, at, length);
  return columns;
}

std::vector<std::string> wrapped(std::string_view paragraph, std::size_t width,
                                 std::size_t hanging) {
  Lines lines(width, hanging);
  while (!paragraph.empty()) {
    const auto start = paragraph.find_first_not_of(' ');
    if (start == std::string_view::npos) break;
    paragraph.remove_prefix(start);
    const std::string_view word = paragraph.substr(0, paragraph.find(' '));
    paragraph.remove_prefix(word.size());
    lines.add_word(word);
  }
  return lines.done();
}

}  // namespace shelf
