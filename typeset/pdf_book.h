// The cookbook as a PDF: a title page with the book's parts, the contents
// with every recipe's page, the recipes part by part (each part from a new
// page, a running head of its name and the page number on every page), and
// an index of the recipes from A to Z. Every entry of the title page, the
// contents and the index links to its recipe, and so does a recipe's mention
// of another by its title; the PDF's outline holds the parts and their
// recipes. The fonts are embedded.
#pragma once

#include <string>

#include "typeset/book.h"
#include "typeset/paper.h"

namespace typeset {

// Writes the book's PDF to the file descriptor. Returns why it could not, in
// one line, or an empty text.
std::string write_pdf(const Book& book, const Paper& paper, int fd);

}  // namespace typeset
