// A glyph that no font has is one Pango marks with PANGO_GLYPH_UNKNOWN_FLAG,
// the character's code point in its other bits.
#include "typeset/setter.h"

#include <algorithm>
#include <array>
#include <cstdio>

namespace typeset {

namespace {

// The order is that of Style, whose value is the index here: Style::entry is 9, the tenth font. A
// new style needs its font at the same place.
constexpr std::array kFonts = {
    "DejaVu Serif 10.5",   "DejaVu Sans Bold 15", "DejaVu Sans Bold 11",  "DejaVu Sans Bold 10.5",
    "DejaVu Sans 8.5",     "DejaVu Sans 8",       "DejaVu Serif Bold 34", "DejaVu Serif 13",
    "DejaVu Sans Bold 12", "DejaVu Serif 10.5",   "DejaVu Sans Bold 13",
};

// Pango counts in 1024ths of a point, so 198 points become 202752; any fraction of a unit is cut
// off.
constexpr int to_pango(double points) {
  return static_cast<int>(points * PANGO_SCALE);
}
constexpr double to_points(int units) {
  return static_cast<double>(units) / PANGO_SCALE;
}

}  // namespace

Setter::Setter(cairo_t* cairo) : cairo_(cairo) {
  for (const char* font : kFonts) fonts_.push_back(pango_font_description_from_string(font));
}

// The layouts handed out by layout() end here, so pieces that point to them must not be drawn
// after the setter is gone. The cairo context is only borrowed and isn't released.
Setter::~Setter() {
  for (PangoLayout* layout : layouts_) g_object_unref(layout);
  for (PangoFontDescription* font : fonts_) pango_font_description_free(font);
}

// The caller owns the layout returned: layout() keeps it for the destructor, fits_one_line() drops
// it at once.
PangoLayout* Setter::made(std::string_view text, Style style, double width,
                          PangoAlignment alignment) {
  PangoLayout* layout = pango_cairo_create_layout(cairo_);
  pango_layout_set_font_description(layout, fonts_[static_cast<std::size_t>(style)]);
  pango_layout_set_width(layout, to_pango(width));
  // Breaks between words, and inside a word only when it is wider than the line.
  pango_layout_set_wrap(layout, PANGO_WRAP_WORD_CHAR);
  pango_layout_set_alignment(layout, alignment);
  // The length is passed because a string_view need not end in a null byte.
  pango_layout_set_text(layout, text.data(), static_cast<int>(text.size()));
  return layout;
}

PangoLayout* Setter::layout(std::string_view text, Style style, double width,
                            PangoAlignment alignment) {
  PangoLayout* layout = made(text, style, width, alignment);
  layouts_.push_back(layout);
  note_missing_glyphs(layout, text);
  return layout;
}

// A trial layout, which skips the count of missing glyphs; otherwise a text tried here and then
// laid out would count twice.
bool Setter::fits_one_line(std::string_view text, Style style, double width) {
  PangoLayout* layout = made(text, style, width, PANGO_ALIGN_LEFT);
  const bool one = pango_layout_get_line_count(layout) == 1;
  g_object_unref(layout);
  return one;
}

void Setter::note_missing_glyphs(PangoLayout* layout, std::string_view text) {
  const int count = pango_layout_get_unknown_glyphs_count(layout);
  if (count == 0) return;
  // Only the first layout with a missing glyph is searched for its character and quoted; later
  // ones just add to the count.
  if (missing_ == 0) {
    PangoLayoutIter* iter = pango_layout_get_iter(layout);
    do {
      PangoLayoutRun* run = pango_layout_iter_get_run_readonly(iter);
      // The run is null at the end of a line, hence the check before its glyphs are read.
      for (int i = 0; run && first_missing_ == 0 && i < run->glyphs->num_glyphs; ++i) {
        const PangoGlyph glyph = run->glyphs->glyphs[i].glyph;
        if (glyph & PANGO_GLYPH_UNKNOWN_FLAG) first_missing_ = glyph & ~PANGO_GLYPH_UNKNOWN_FLAG;
      }
    } while (first_missing_ == 0 && pango_layout_iter_next_run(iter));
    pango_layout_iter_free(iter);
    // Quotes at most 60 bytes. The loop below steps back from the middle of a UTF-8 character: if
    // one takes bytes 59 and 60, the cut moves from 60 to 59 and leaves it out whole.
    std::size_t end = std::min<std::size_t>(text.size(), 60);
    while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    missing_in_ = text.substr(0, end);
  }
  // Added after the search, which runs only while the count is still 0.
  missing_ += count;
}

void Setter::tell_missing_glyphs() const {
  if (missing_ == 0) return;
  std::fprintf(stderr,
               "ovencraftworks: no installed font has U+%04X (in \"%s\"): %d character%s "
               "shown as a box\n",
               first_missing_, missing_in_.c_str(), missing_, missing_ == 1 ? "" : "s");
}

std::vector<LineBox> line_boxes(PangoLayout* layout) {
  std::vector<LineBox> lines;
  PangoLayoutIter* iter = pango_layout_get_iter(layout);
  // Even an empty layout has one line, so the list returned holds at least one box.
  do {
    PangoRectangle logical;
    pango_layout_iter_get_line_extents(iter, nullptr, &logical);
    lines.push_back({to_points(logical.y), to_points(logical.height),
                     to_points(pango_layout_iter_get_baseline(iter))});
  } while (pango_layout_iter_next_line(iter));
  pango_layout_iter_free(iter);
  return lines;
}

double height_of(PangoLayout* layout) {
  int width = 0, height = 0;
  pango_layout_get_size(layout, &width, &height);
  return to_points(height);
}

}  // namespace typeset
