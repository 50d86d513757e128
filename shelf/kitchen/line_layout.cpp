// The line is cut into pieces, each either following the one before it or
// standing at a column of its own, and put together again.
#include "shelf/kitchen/line_layout.h"

#include <cstdio>
#include <cstdlib>

namespace shelf {

namespace {

constexpr int kLongestLine = 76;

// A run of text, and where it stands when it stands at a column of its own.
struct Piece {
  std::string text;
  bool aligned = false;  // it stands at `at`, after blanks or a dot leader
  std::size_t at = 0;    // its index in the line as it was
  bool dot_leader = false;
};

// The length of the gap that starts at `at`: two blanks or more, or a blank
// and a dot leader (with the blanks after it); 0 when there is none.
std::size_t gap_at(std::string_view text, std::size_t at) {
  std::size_t end = at;
  while (end < text.size() && text[end] == ' ') ++end;
  if (end - at >= 2) return end - at;
  if (end - at != 1) return 0;
  std::size_t dots = end;
  while (dots < text.size() && text[dots] == '.') ++dots;
  if (dots - end < 2) return 0;
  while (dots < text.size() && text[dots] == ' ') ++dots;
  return dots - at;
}

// The text the book left between rewrites, cut at its gaps.
void add_stretch(std::vector<Piece>& pieces, std::string_view text, std::size_t from,
                 std::size_t to) {
  std::size_t start = from;
  for (std::size_t at = from; at < to;) {
    const std::size_t gap = std::min(gap_at(text, at), to - at);
    if (gap < 2 || at + gap == text.size()) {
      ++at;
      continue;
    }
    if (at > start) pieces.push_back({std::string(text.substr(start, at - start))});
    pieces.push_back({"", true, at + gap, text[at + 1] == '.'});
    at += gap;
    start = at;
  }
  if (to > start) pieces.push_back({std::string(text.substr(start, to - start))});
}

// An empty aligned piece says where the next piece stands.
std::vector<Piece> pieces_of(std::string_view text, std::span<const Rewrite> rewrites) {
  std::vector<Piece> pieces;
  std::size_t from = 0;
  for (const Rewrite& rewrite : rewrites) {
    if (rewrite.at < from || rewrite.at + rewrite.length > text.size()) {
      std::fprintf(stderr, "shelf: a rewrite outside its line\n");
      std::abort();
    }
    add_stretch(pieces, text, from, rewrite.at);
    pieces.push_back({rewrite.by});
    from = rewrite.at + rewrite.length;
  }
  add_stretch(pieces, text, from, text.size());
  return pieces;
}

std::string without_trailing_blanks(std::string text) {
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

// Cuts a line longer than `room` at its last blank that leaves it short
// enough, the rest going on at `indent`.
void add_wrapped(std::vector<std::string>& lines, std::string line, std::size_t indent,
                 std::size_t room) {
  line = line.size() > room ? without_trailing_blanks(line) : line;
  while (line.size() > room) {
    std::size_t cut = line.rfind(' ', room);
    while (cut != std::string::npos && cut > indent && line[cut - 1] == ' ') --cut;
    if (cut == std::string::npos || cut <= indent) break;  // one word longer than the room
    lines.push_back(without_trailing_blanks(line.substr(0, cut)));
    std::string rest = line.substr(line.find_first_not_of(' ', cut));
    line = std::string(indent, ' ') + rest;
  }
  lines.push_back(line);
}

}  // namespace

std::vector<std::string> laid_out(std::string_view text, int column,
                                  std::span<const Rewrite> rewrites) {
  const std::size_t room = static_cast<std::size_t>(kLongestLine - (column - 1));
  std::vector<std::string> lines;
  std::string line;
  std::size_t indent = 0;  // where the part now being written began
  for (const Piece& piece : pieces_of(text, rewrites)) {
    if (!piece.aligned) {
      line += piece.text;
      continue;
    }
    const std::size_t least = piece.dot_leader ? 3 : 2;
    if (line.size() + least > piece.at) {
      add_wrapped(lines, without_trailing_blanks(line), indent, room);
      line.assign(piece.at, ' ');
    } else if (piece.dot_leader) {
      line += ' ';
      line.append(piece.at - line.size(), '.');
    } else {
      line.append(piece.at - line.size(), ' ');
    }
    indent = piece.at;
  }
  add_wrapped(lines, line, indent, room);
  return lines;
}

}  // namespace shelf
