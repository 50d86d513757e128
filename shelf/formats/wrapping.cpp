// Greedy: each line takes as many words as fit.
#include "shelf/formats/wrapping.h"

namespace shelf {

std::vector<std::string> wrapped(std::string_view paragraph, std::size_t width) {
  std::vector<std::string> lines;
  std::string line;
  while (!paragraph.empty()) {
    const auto start = paragraph.find_first_not_of(' ');
    if (start == std::string_view::npos) break;
    paragraph.remove_prefix(start);
    std::string_view word = paragraph.substr(0, paragraph.find(' '));
    paragraph.remove_prefix(word.size());
    if (!line.empty() && line.size() + 1 + word.size() > width) {
      lines.push_back(line);
      line.clear();
    }
    if (!line.empty()) line += ' ';
    while (line.size() + word.size() > width) {  // a word longer than a line
      const std::size_t fits = width - line.size();
      line += word.substr(0, fits);
      word.remove_prefix(fits);
      lines.push_back(line);
      line.clear();
    }
    line += word;
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

}  // namespace shelf
