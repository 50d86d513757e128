// The recipe lines are found by their colons, and a word where its first
// character stands, in either case, found with memchr and compared there in
// any case: the file is never copied. Each place found is given to its recipe
// by the recipes' starts, and a search reads the lines its places stand on.
#include "shelf/library/own_reading.h"

#include <algorithm>
#include <cstring>

#include "catalogue/recipe_file.h"
#include "shelf/library/ascii_case.h"

namespace shelf {

namespace {

constexpr std::string_view kRecipeLine = "recipe ";

bool same_in_any_case(std::string_view text, std::string_view lower) {
  for (std::size_t i = 0; i < lower.size(); ++i) {
    if (ascii_lower(text[i]) != lower[i]) return false;
  }
  return true;
}

}  // namespace

OwnBlocks own_blocks(std::string_view contents) {
  OwnBlocks blocks;
  std::vector<std::size_t> starts;
  // A recipe begins at a line the reader takes for a "recipe N: TITLE" line: a
  // setting, not a body line. Such lines are found by their ": ", of which a
  // file has far fewer than lines.
  std::size_t last_line = std::string_view::npos;
  for (auto colon = contents.find(": "); colon != std::string_view::npos;
       colon = contents.find(": ", colon + 2)) {
    const auto feed = contents.rfind('\n', colon);
    const std::size_t line = feed == std::string_view::npos ? 0 : feed + 1;
    if (line == last_line || !contents.substr(line).starts_with(kRecipeLine)) continue;
    last_line = line;
    if (!catalogue::body_line_of(contents.substr(line, contents.find('\n', colon) - line))) {
      starts.push_back(line);
    }
  }
  blocks.header = contents.substr(0, starts.empty() ? contents.size() : starts.front());
  for (std::size_t i = 0; i < starts.size(); ++i) {
    const std::size_t end = i + 1 < starts.size() ? starts[i + 1] : contents.size();
    blocks.recipes.push_back(contents.substr(starts[i], end - starts[i]));
  }
  return blocks;
}

std::string_view block_title(std::string_view block) {
  const std::string_view line = block.substr(0, block.find('\n'));
  const auto colon = line.find(": ");
  return colon == std::string_view::npos ? std::string_view() : line.substr(colon + 2);
}

bool is_own_title(std::string_view title) {
  return !title.empty() && title.size() <= catalogue::kLongestLine &&
         catalogue::is_printable_ascii(title);
}

namespace {

// The settings a recipe of the own file can have, beside its title.
bool is_recipe_setting(std::string_view key) {
  return key == "title column" || key == "underline" || key == "paper lines" || key == "yield";
}

bool fits_a_line(std::string_view text, int column) {
  return column - 1 + static_cast<int>(text.size()) <= catalogue::kLongestLine &&
         catalogue::is_printable_ascii(text);
}

// The ingredients a body line's mark names, into `read`; false when the mark
// breaks a rule.
bool read_ingredients(std::string_view text, const catalogue::LineMarker& marker,
                      SearchedLines& read) {
  const auto mark = catalogue::read_ingredient_mark(marker.ingredient_mark);
  if (!mark) return false;
  const catalogue::MarkedIngredients marked =
      catalogue::marked_ingredients(text, *marker.column, *mark);
  if (!marked.fault.empty() || (marker.whole_counts && marked.ingredients.empty())) return false;
  for (const catalogue::PlacedIngredient& ingredient : marked.ingredients) {
    read.ingredients.push_back({ingredient.text, ingredient.column, marker.whole_counts});
  }
  read.ingredient_counts.push_back(marked.ingredients.size());
  return true;
}

// Reads a line of a recipe for a search: a body line into `read`, a "title:"
// line into `titles`; false when it breaks a rule or is no line a recipe has.
bool read_searched_line(std::string_view line, RecipeText& titles, SearchedLines& read) {
  if (line.ends_with('\r')) return false;
  if (line.empty() || line.front() == '#') return true;
  if (const auto body = catalogue::body_line_of(line)) {
    const catalogue::LineMarker marker = catalogue::read_line_marker(body->marker);
    if (!marker.column || !fits_a_line(body->text, *marker.column)) return false;
    read.lines.push_back({body->text, *marker.column, line_media(marker.media)});
    return !read.marks || read_ingredients(body->text, marker, read);
  }
  const auto colon = line.find(": ");
  if (colon == std::string_view::npos) return false;
  const std::string_view key = line.substr(0, colon), value = line.substr(colon + 2);
  if (key != "title") return is_recipe_setting(key);
  titles.title = value;
  return is_own_title(value);
}

// The line of the block that begins at `start`, without its line feed.
std::string_view line_at(std::string_view block, std::size_t start) {
  return block.substr(start, block.find('\n', start) - start);
}

}  // namespace

void SearchedLines::clear() {
  lines.clear();
  ingredients.clear();
  ingredient_counts.clear();
}

std::vector<catalogue::LineIngredients> SearchedLines::by_line() const {
  std::vector<catalogue::LineIngredients> spans;
  std::size_t first = 0;
  for (const std::size_t count : ingredient_counts) {
    spans.push_back(std::span(ingredients).subspan(first, count));
    first += count;
  }
  return spans;
}

std::optional<RecipeText> recipe_text(std::string_view block, std::span<const std::size_t> places,
                                      SearchedLines& read) {
  constexpr std::string_view kTitleLine = "\ntitle: ";
  RecipeText titles;
  titles.menu_title = titles.title = block_title(block);
  if (!is_own_title(titles.title)) return {};
  // A "title:" line gives the title wherever it stands, the last one as the
  // reader takes it. It is looked for at the colons, of which a recipe has a
  // few, not at each line's start: that would be a look at every line of
  // every recipe a search may find.
  for (auto colon = block.find(": "); colon != std::string_view::npos;
       colon = block.find(": ", colon + 2)) {
    const std::size_t line = colon + 2 - kTitleLine.size();  // where its line feed would stand
    if (colon + 2 >= kTitleLine.size() && block.substr(line).starts_with(kTitleLine) &&
        !read_searched_line(line_at(block, line + 1), titles, read)) {
      return {};
    }
  }
  std::size_t read_up_to = block.find('\n');  // the recipe line's title is read
  for (const std::size_t place : places) {
    if (place < read_up_to) continue;  // on a line read
    const std::size_t start = block.rfind('\n', place) + 1;
    const std::string_view line = line_at(block, start);
    read_up_to = start + line.size();
    if (!line.starts_with(kTitleLine.substr(1)) && !read_searched_line(line, titles, read)) {
      return {};
    }
  }
  return titles;
}

catalogue::Media line_media(char media) {
  return media == 's'   ? catalogue::Media::screen_only
         : media == 'p' ? catalogue::Media::paper_only
                        : catalogue::Media::both;
}

std::string recipes_file(const OwnBlocks& blocks, const std::vector<std::size_t>& indices) {
  std::size_t size = blocks.header.size() + 1;
  for (std::size_t i : indices) size += blocks.recipes[i].size() + 16;  // room for its number
  std::string file;
  file.reserve(size);
  file = blocks.header;
  if (!file.empty() && !file.ends_with('\n')) file += '\n';
  for (std::size_t i = 0; i < indices.size(); ++i) {
    const std::string_view block = blocks.recipes[indices[i]];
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
  const std::string firsts = upper == lower[0] ? std::string{upper} : std::string{lower[0], upper};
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
  std::sort(places.begin(), places.end());
  return places;
}

Holding blocks_holding(std::string_view contents, const OwnBlocks& blocks,
                       const std::vector<std::string>& parts) {
  std::vector<std::size_t> starts;
  for (std::string_view block : blocks.recipes) {
    starts.push_back(static_cast<std::size_t>(block.data() - contents.data()));
  }
  Holding found;
  std::vector<std::vector<std::size_t>> holding(parts.size());
  for (std::size_t p = 0; p < parts.size(); ++p) {
    const std::vector<std::size_t> places = places_in_any_case(contents, parts[p]);
    for (std::size_t place : places) {
      const auto after = std::upper_bound(starts.begin(), starts.end(), place);
      if (after == starts.begin()) continue;  // in the header
      const auto index = static_cast<std::size_t>(after - starts.begin() - 1);
      if (holding[p].empty() || holding[p].back() != index) holding[p].push_back(index);
    }
    std::vector<std::size_t> all;
    std::merge(found.places.begin(), found.places.end(), places.begin(), places.end(),
               std::back_inserter(all));
    found.places = std::move(all);
  }
  found.recipes = holding.empty() ? std::vector<std::size_t>{} : holding[0];
  for (std::size_t p = 1; p < parts.size(); ++p) {
    std::vector<std::size_t> both;
    std::set_intersection(found.recipes.begin(), found.recipes.end(), holding[p].begin(),
                          holding[p].end(), std::back_inserter(both));
    found.recipes = std::move(both);
  }
  return found;
}

std::string common_start(const std::string& word) {
  return word.size() > 1 && word.back() == 'y' ? word.substr(0, word.size() - 1) : word;
}

}  // namespace shelf
