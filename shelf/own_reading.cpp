// A word is looked for where its first character stands, in either case,
// found with memchr, and compared there in any case: the file is never copied.
// Each place found is given to its recipe by the recipes' starts.
#include "shelf/own_reading.h"

#include <algorithm>
#include <cstring>

#include "catalogue/recipe_file.h"

namespace shelf {

namespace {

constexpr std::string_view kRecipeLine = "recipe ";

// ASCII letters only, whatever the locale. The cast to unsigned makes one comparison enough: 'A'
// to 'Z' give 0 to 25, while '@', just below 'A', wraps to 255.
char lower_case(char c) {
  return static_cast<unsigned char>(c - 'A') < 26 ? static_cast<char>(c + ('a' - 'A')) : c;
}

// `text` must be at least as long as `lower`, for its length is not checked here, and `lower` must
// already be in lower case.
bool same_in_any_case(std::string_view text, std::string_view lower) {
  for (std::size_t i = 0; i < lower.size(); ++i) {
    if (lower_case(text[i]) != lower[i]) return false;
  }
  return true;
}

}  // namespace

// The header and the recipes are views that together cover `contents` in order without a gap, so
// `contents` must outlive them.
OwnBlocks own_blocks(std::string_view contents) {
  OwnBlocks blocks;
  std::vector<std::size_t> starts;
  if (contents.starts_with(kRecipeLine)) starts.push_back(0);
  const char* const end = contents.data() + contents.size();
  for (const char* at = contents.data();; ++at) {
    // After a line feed at the very end, the loop's step leaves `at` at `end`; the search over no
    // bytes then finds nothing and the loop ends.
    at = static_cast<const char*>(std::memchr(at, '\n', static_cast<std::size_t>(end - at)));
    if (!at) break;
    if (std::string_view(at + 1, static_cast<std::size_t>(end - at - 1)).starts_with(kRecipeLine)) {
      starts.push_back(static_cast<std::size_t>(at + 1 - contents.data()));
    }
  }
  blocks.header = contents.substr(0, starts.empty() ? contents.size() : starts.front());
  for (std::size_t i = 0; i < starts.size(); ++i) {
    const std::size_t end = i + 1 < starts.size() ? starts[i + 1] : contents.size();
    blocks.recipes.push_back(contents.substr(starts[i], end - starts[i]));
  }
  return blocks;
}

// The title line is split at its first ": ", so "recipe 3: Pie: plain" gives "Pie: plain". Without
// one the title is empty, which is_own_title refuses.
std::string_view block_title(std::string_view block) {
  const std::string_view line = block.substr(0, block.find('\n'));
  const auto colon = line.find(": ");
  return colon == std::string_view::npos ? std::string_view() : line.substr(colon + 2);
}

bool is_own_title(std::string_view title) {
  return !title.empty() && title.size() <= catalogue::kLongestLine &&
         std::all_of(title.begin(), title.end(), [](char c) { return c >= 32 && c <= 126; });
}

namespace {

// The settings a recipe of the own file can have, beside its title.
bool is_recipe_setting(std::string_view key) {
  return key == "title column" || key == "underline" || key == "paper lines" || key == "yield";
}

// Columns count from 1: ten characters from column 5 end in column 14, and that last column must
// not pass the longest line.
bool fits_a_line(std::string_view text, int column) {
  return column - 1 + static_cast<int>(text.size()) <= catalogue::kLongestLine &&
         std::all_of(text.begin(), text.end(), [](char c) { return c >= 32 && c <= 126; });
}

}  // namespace

// One line that cannot be read refuses the whole recipe. `lines` is appended to as reading goes,
// so after an empty result it may still hold the lines before the bad one.
std::optional<RecipeText> recipe_text(std::string_view block,
                                      std::vector<catalogue::RecipeLine>& lines) {
  RecipeText read;
  read.menu_title = read.title = block_title(block);
  if (!is_own_title(read.title)) return {};
  block.remove_prefix(std::min(block.find('\n'), block.size()));
  while (!block.empty()) {
    // The block now starts with the line feed before the next line, so the search begins at 1.
    // From "\nab\ncd" this takes "ab" and leaves "\ncd"; at least one character goes each time, so
    // the loop ends.
    const std::size_t end = std::min(block.find('\n', 1), block.size());
    const std::string_view line = block.substr(1, end - 1);  // after the line feed before it
    block.remove_prefix(end);
    // Tested before blank lines and remarks are skipped, so a carriage return at the end of even
    // those refuses the recipe.
    if (line.ends_with('\r')) return {};
    if (line.empty() || line.front() == '#') continue;
    // Body lines are tried before settings, so a ": " within their text is not taken for a
    // setting.
    if (const auto body = catalogue::body_line_of(line)) {
      const catalogue::LineMarker marker = catalogue::read_line_marker(body->marker);
      if (!marker.column || !fits_a_line(body->text, *marker.column)) return {};
      lines.push_back({body->text, *marker.column, line_media(marker.media)});
      continue;
    }
    const auto colon = line.find(": ");
    if (colon == std::string_view::npos) return {};
    const std::string_view key = line.substr(0, colon), value = line.substr(colon + 2);
    // This changes the title alone; `menu_title` keeps the one from the recipe line. An unfit
    // title falls through to the next test, which does not know "title", and refuses the recipe.
    if (key == "title" && is_own_title(value)) {
      read.title = value;
    } else if (!is_recipe_setting(key)) {
      return {};
    }
  }
  return read;
}

catalogue::Media line_media(char media) {
  return media == 's'   ? catalogue::Media::screen_only
         : media == 'p' ? catalogue::Media::paper_only
                        : catalogue::Media::both;
}

// The recipes come out in the order of `indices` and are numbered anew from 1. Each index must be
// one of `blocks.recipes`; none is checked.
std::string recipes_file(const OwnBlocks& blocks, const std::vector<std::size_t>& indices) {
  std::size_t size = blocks.header.size() + 1;
  for (std::size_t i : indices) size += blocks.recipes[i].size() + 16;  // room for its number
  std::string file;
  file.reserve(size);
  file = blocks.header;
  // own_blocks knows a recipe only at the start of a line, so the header has to end with a line
  // feed.
  if (!file.empty() && !file.ends_with('\n')) file += '\n';
  for (std::size_t i = 0; i < indices.size(); ++i) {
    const std::string_view block = blocks.recipes[indices[i]];
    // The old number is dropped by copying from the colon on: "recipe 7: Soup" chosen first
    // becomes "recipe 1: Soup".
    const auto colon = block.find(':');
    file += "recipe ";
    file += std::to_string(i + 1);
    file +=
        colon == std::string_view::npos ? block.substr(kRecipeLine.size()) : block.substr(colon);
  }
  return file;
}

std::vector<std::size_t> places_in_any_case(std::string_view text, std::string_view lower) {
  std::vector<std::size_t> places;
  if (lower.empty() || lower.size() > text.size()) return places;
  const char upper =
      lower[0] >= 'a' && lower[0] <= 'z' ? static_cast<char>(lower[0] - ('a' - 'A')) : lower[0];
  // A first character without another case, such as a digit, is searched once; a second pass would
  // list its places twice.
  const std::string firsts = upper == lower[0] ? std::string{upper} : std::string{lower[0], upper};
  // One past the last place where the word still fits: 10 characters and a word of 3 give 8, so
  // places 0 to 7 are tried and no comparison reads beyond the text.
  const char* const past_last = text.data() + (text.size() - lower.size()) + 1;
  for (const char first : firsts) {
    for (const char* at = text.data();; ++at) {
      at = static_cast<const char*>(
          std::memchr(at, first, static_cast<std::size_t>(past_last - at)));
      if (!at) break;
      if (same_in_any_case({at, lower.size()}, lower)) {
        places.push_back(static_cast<std::size_t>(at - text.data()));
      }
    }
  }
  // Each pass finds its places in order, but the two cases interleave, and blocks_holding needs
  // them ascending.
  std::sort(places.begin(), places.end());
  return places;
}

// `blocks` must be views into this same `contents`, since the starts are worked out by subtracting
// pointers. A recipe is found only if it holds every part.
std::vector<std::size_t> blocks_holding(std::string_view contents, const OwnBlocks& blocks,
                                        const std::vector<std::string>& parts) {
  std::vector<std::size_t> starts;
  for (std::string_view block : blocks.recipes) {
    starts.push_back(static_cast<std::size_t>(block.data() - contents.data()));
  }
  std::vector<std::vector<std::size_t>> holding(parts.size());
  for (std::size_t p = 0; p < parts.size(); ++p) {
    for (std::size_t place : places_in_any_case(contents, parts[p])) {
      // The recipe is the last one starting at or before the place: with starts 10, 50 and 90,
      // place 60 or 50 gives index 1.
      const auto after = std::upper_bound(starts.begin(), starts.end(), place);
      if (after == starts.begin()) continue;  // in the header
      const auto index = static_cast<std::size_t>(after - starts.begin() - 1);
      // Places ascend, so a repeated index can only be the last one added. Each list stays sorted
      // and without duplicates, as the intersection below requires.
      if (holding[p].empty() || holding[p].back() != index) holding[p].push_back(index);
    }
  }
  std::vector<std::size_t> found = holding.empty() ? std::vector<std::size_t>{} : holding[0];
  for (std::size_t p = 1; p < parts.size(); ++p) {
    std::vector<std::size_t> both;
    // Narrows the result part by part: {0, 2, 5} and {2, 3, 5} leave {2, 5}.
    std::set_intersection(found.begin(), found.end(), holding[p].begin(), holding[p].end(),
                          std::back_inserter(both));
    found = std::move(both);
  }
  return found;
}

// Drops a final y so that one search finds both forms: "berry" gives "berr", which also stands in
// "berries". A lone "y" is kept, because places_in_any_case finds nothing for an empty word.
std::string common_start(const std::string& word) {
  return word.size() > 1 && word.back() == 'y' ? word.substr(0, word.size() - 1) : word;
}

}  // namespace shelf
