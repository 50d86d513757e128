// Every place of every title is tried; longer ones first, so that a shorter
// title inside a longer one is passed over.
#include "typeset/mentions.h"

#include <algorithm>
#include <cctype>

namespace typeset {

namespace {

// A byte of 0x80 or above belongs to a UTF-8 character outside ASCII, so an accented letter beside
// a title makes it part of a longer word.
bool word_character(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) || c == '\'' ||
         static_cast<unsigned char>(c) >= 0x80;
}

bool whole_word(std::string_view text, std::size_t begin, std::size_t end) {
  return (begin == 0 || !word_character(text[begin - 1])) &&
         (end == text.size() || !word_character(text[end]));
}

}  // namespace

std::vector<Mention> mentions(std::string_view text, const std::vector<std::string>& titles) {
  // Indices are sorted, not titles, so Mention::title still refers to the caller's list. The sort
  // is stable: of two equal titles, the earlier takes the place.
  std::vector<std::size_t> order(titles.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::ranges::stable_sort(order, std::greater{}, [&](std::size_t i) { return titles[i].size(); });
  std::vector<Mention> found;
  for (std::size_t index : order) {
    const std::string& title = titles[index];
    if (title.size() < 4) continue;
    for (std::size_t at = text.find(title); at != std::string_view::npos;
         at = text.find(title, at + 1)) {
      const std::size_t end = at + title.size();
      // The ends are exclusive, so mentions that merely touch do not overlap.
      const bool overlaps =
          std::ranges::any_of(found, [&](const Mention& m) { return at < m.end && m.begin < end; });
      if (whole_word(text, at, end) && !overlaps) found.push_back({at, end, index});
    }
  }
  // Until here the mentions stand by length of title, not by place.
  std::ranges::sort(found, {}, &Mention::begin);
  return found;
}

}  // namespace typeset
