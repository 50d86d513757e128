// A text of the recipe catalogue: a run of characters (catalogue/items.h) of
// the one constant block that holds every text of the compiled-in catalogue,
// or, made at run time (a recipe made by hand), of characters anywhere. Either
// reads as a std::string_view.
#pragma once

#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <span>
#include <string_view>

#include "catalogue/items.h"

namespace catalogue {

// Every text of the compiled-in catalogue, one after another, as the recipe
// compiler writes them.
extern const char kCatalogueText[];

class Text {
 public:
  static constexpr std::size_t npos = std::string_view::npos;

  constexpr Text() = default;
  Text(const char* text) : Text(std::string_view(text)) {}
  explicit Text(std::string_view text) : characters_(std::span<const char>(text)) {}
  // The `length` characters at `offset` of the compiled-in block.
  static constexpr Text compiled(std::uint32_t offset, std::uint32_t length) {
    Text text;
    text.characters_ = Characters::compiled(offset, length);
    return text;
  }

  std::string_view view() const { return {data(), size()}; }
  operator std::string_view() const { return view(); }

  const char* data() const { return characters_.data(); }
  std::size_t size() const { return characters_.size(); }
  bool empty() const { return characters_.empty(); }
  char operator[](std::size_t at) const { return characters_[at]; }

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
  using Characters = Items<char, kCatalogueText>;
  Characters characters_;
};

std::ostream& operator<<(std::ostream& out, const Text& text);

}  // namespace catalogue
