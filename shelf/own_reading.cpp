// The text is searched a piece at a time in a lower-case copy with memmem,
// and each place found is given to its recipe by the recipes' starts. (The
// build compiles this file with the optimiser's loop vectorising on, which
// makes the copy several times faster.)
#include "shelf/own_reading.h"

#include <string.h>

#include <algorithm>
#include <cstring>

namespace shelf {

namespace {

constexpr std::string_view kRecipeLine = "recipe ";

// A piece of the text, in lower case, at a time.
constexpr std::size_t kPiece = 65536;

void lower_into(std::string_view text, char* out) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    out[i] = static_cast<char>(c + (static_cast<unsigned char>(c - 'A') < 26 ? 32 : 0));
  }
}

// The places in `text` where `part` stands.
std::vector<std::size_t> places_of(std::string_view text, std::string_view part) {
  std::vector<std::size_t> places;
  for (const char* at = text.data(); part.size() > 0;) {
    const std::size_t left = static_cast<std::size_t>(text.data() + text.size() - at);
    const void* found = ::memmem(at, left, part.data(), part.size());
    if (!found) break;
    const char* place = static_cast<const char*>(found);
    places.push_back(static_cast<std::size_t>(place - text.data()));
    at = place + part.size();
  }
  return places;
}

}  // namespace

OwnBlocks own_blocks(std::string_view contents) {
  OwnBlocks blocks;
  std::vector<std::size_t> starts;
  if (contents.starts_with(kRecipeLine)) starts.push_back(0);
  const char* const end = contents.data() + contents.size();
  for (const char* at = contents.data();; ++at) {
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

std::string_view block_title(std::string_view block) {
  const std::string_view line = block.substr(0, block.find('\n'));
  const auto colon = line.find(": ");
  return colon == std::string_view::npos ? std::string_view() : line.substr(colon + 2);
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

std::vector<std::size_t> blocks_holding(std::string_view contents, const OwnBlocks& blocks,
                                        const std::vector<std::string>& parts) {
  std::vector<std::size_t> starts;
  for (std::string_view block : blocks.recipes) {
    starts.push_back(static_cast<std::size_t>(block.data() - contents.data()));
  }
  // Each part's places, in pieces that overlap by a part's length.
  std::size_t longest = 0;
  for (const std::string& part : parts) longest = std::max(longest, part.size());
  std::vector<std::vector<std::size_t>> holding(parts.size());
  std::vector<char> piece(kPiece + longest);
  for (std::size_t at = 0; at < contents.size(); at += kPiece) {
    const std::string_view text = contents.substr(at, kPiece + longest);
    lower_into(text, piece.data());
    for (std::size_t p = 0; p < parts.size(); ++p) {
      for (std::size_t place : places_of({piece.data(), text.size()}, parts[p])) {
        if (place >= kPiece) continue;  // the next piece's
        const auto after = std::upper_bound(starts.begin(), starts.end(), at + place);
        if (after == starts.begin()) continue;  // in the header
        const auto index = static_cast<std::size_t>(after - starts.begin() - 1);
        if (holding[p].empty() || holding[p].back() != index) holding[p].push_back(index);
      }
    }
  }
  std::vector<std::size_t> found = holding.empty() ? std::vector<std::size_t>{} : holding[0];
  for (std::size_t p = 1; p < parts.size(); ++p) {
    std::vector<std::size_t> both;
    std::set_intersection(found.begin(), found.end(), holding[p].begin(), holding[p].end(),
                          std::back_inserter(both));
    found = std::move(both);
  }
  return found;
}

std::string common_start(const std::string& word) {
  return word.size() > 1 && word.back() == 'y' ? word.substr(0, word.size() - 1) : word;
}

}  // namespace shelf
