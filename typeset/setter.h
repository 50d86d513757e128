// The text of the pages set with Pango: a layout of a text in one of the
// book's styles and a width, its lines' heights, and the characters that no
// installed font has (fontconfig finds a font for each script the main font
// lacks; a character none has is drawn as a box and told once on standard
// error). The fonts are DejaVu Serif and DejaVu Sans, embedded in the PDF by
// cairo.
#pragma once

#include <cairo.h>
#include <pango/pangocairo.h>

#include <string>
#include <string_view>
#include <vector>

namespace typeset {

enum class Style {
  body,           // steps and ingredients
  recipe_title,   // a recipe's title
  continued,      // a recipe's title on the pages it goes on to
  section,        // a section's name in the method
  detail,         // yield, a scale note, author and source
  running_head,   // the category and the page number at the top of a page
  book_title,     // the title page's title
  book_subtitle,  // its lines under it
  part_heading,   // a category's name in the contents and on the title page
  entry,          // an entry of the contents or the index
  letter,         // a letter heading the index
};

// A line of a layout: its top and height, from the top of the layout, in points.
struct LineBox {
  double top = 0;
  double height = 0;
  double baseline = 0;
};

class Setter {
 public:
  explicit Setter(cairo_t* cairo);
  ~Setter();
  Setter(const Setter&) = delete;
  Setter& operator=(const Setter&) = delete;

  // The text laid out in the style, wrapped at `width` points; the setter owns it.
  PangoLayout* layout(std::string_view text, Style style, double width,
                      PangoAlignment alignment = PANGO_ALIGN_LEFT);

  // Whether the text fits on one line of the width in the style.
  bool fits_one_line(std::string_view text, Style style, double width);

  // One line on standard error when some character had no font; nothing else.
  void tell_missing_glyphs() const;

 private:
  PangoLayout* made(std::string_view text, Style style, double width, PangoAlignment alignment);
  void note_missing_glyphs(PangoLayout* layout, std::string_view text);

  cairo_t* cairo_;
  std::vector<PangoLayout*> layouts_;
  std::vector<PangoFontDescription*> fonts_;  // one for each Style
  int missing_ = 0;                           // characters drawn as boxes
  unsigned first_missing_ = 0;
  std::string missing_in_;  // the text the first one stands in
};

std::vector<LineBox> line_boxes(PangoLayout* layout);

// The layout's height in points.
double height_of(PangoLayout* layout);

}  // namespace typeset
