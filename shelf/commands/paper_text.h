// What the print command sends to paper, made safe: a copy of a category or a
// recipe whose texts (the heading, the name, the titles, the lines) have their
// control characters shown (shelf/formats/shown_text.h) and are in the
// paper's character set: ASCII as the book writes it for a printer device or
// a plain file, UTF-8 for CUPS, which is told so with the job. The book's
// own texts are printable ASCII, so their printouts are the same byte for byte.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "catalogue/catalogue.h"
#include "shelf/formats/output_charset.h"

namespace shelf {

// The character set of the paper the environment's printer (OVENCRAFT_PRINTER)
// goes to.
Charset paper_charset();

// Holds the copies it makes; each lives as long as it does.
class PaperText {
 public:
  explicit PaperText(Charset charset) : charset_(charset) {}
  PaperText(const PaperText&) = delete;
  PaperText& operator=(const PaperText&) = delete;

  const catalogue::Recipe& recipe(const catalogue::Recipe& recipe);
  const catalogue::Category& category(const catalogue::Category& category);

 private:
  std::string_view text(std::string_view text);
  catalogue::Recipe copy_of(const catalogue::Recipe& recipe);

  Charset charset_;
  std::deque<std::string> texts_;
  std::deque<std::vector<catalogue::RecipeLine>> lines_;
  std::deque<std::vector<catalogue::Recipe>> recipes_;
  std::deque<catalogue::Category> categories_;
};

}  // namespace shelf
