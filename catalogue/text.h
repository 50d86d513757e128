// A text of the recipe catalogue. The compiled-in catalogue keeps all its texts
// in one constant block of characters and a text as its place and length in
// that block, so the catalogue's data holds no pointers and the loader has
// nothing in it to relocate when a program starts. A text made at run time (a
// recipe made by hand) points at its characters instead. Either reads as a
// std::string_view.
#pragma once

#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <string_view>

namespace catalogue {

// Every text of the compiled-in catalogue, one after another, as the recipe
// compiler writes them.
extern const char kCatalogueText[];

class Text {
 public:
  static constexpr std::size_t npos = std::string_view::npos;

  constexpr Text() = default;
  Text(const char* text) : Text(std::string_view(text)) {}
  explicit Text(std::string_view text);
  // The `length` characters at `offset` of the compiled-in block.
  static constexpr Text compiled(std::uint32_t offset, std::uint32_t length) {
    Text text;
    text.offset_ = offset;
    text.length_ = length;
    return text;
  }

  std::string_view view() const { return {data(), length_}; }
  operator std::string_view() const { return view(); }

  const char* data() const { return characters_ ? characters_ : kCatalogueText + offset_; }
  std::size_t size() const { return length_; }
  bool empty() const { return length_ == 0; }
  char operator[](std::size_t at) const { return data()[at]; }

  std::size_t find(std::string_view part, std::size_t from = 0) const {
    return view().find(part, from);
  }
  std::size_t find(char c, std::size_t from = 0) const { return view().find(c, from); }
  std::size_t find_first_not_of(char c, std::size_t from = 0) const {
    return view().find_first_not_of(c, from);
  }
  std::string_view substr(std::size_t from, std::size_t count = npos) const {
    return view().substr(from, count);
  }
  bool starts_with(std::string_view start) const { return view().starts_with(start); }

  friend bool operator==(const Text& text, std::string_view other) { return text.view() == other; }

 private:
  const char* characters_ = nullptr;  // null for a text of the compiled-in block
  std::uint32_t offset_ = 0;
  std::uint32_t length_ = 0;
};

std::ostream& operator<<(std::ostream& out, const Text& text);

}  // namespace catalogue
