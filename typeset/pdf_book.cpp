// The pages are planned first, by flow(), so that the contents and the index
// know every recipe's page before a page is drawn; then each page is drawn
// with cairo, its links and destinations as cairo's PDF tags.
#include "typeset/pdf_book.h"

#include <cairo-pdf.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <map>

#include "typeset/pieces.h"

namespace typeset {

namespace {

// Points to a millimetre: 72 points and 25.4 millimetres make an inch, so the 20 mm margin is
// about 56.7 points.
constexpr double kMillimetre = 72 / 25.4;
constexpr double kSideMargin = 20 * kMillimetre;
constexpr double kHeadTop = 15 * kMillimetre;
constexpr double kBodyTop = 26 * kMillimetre;
constexpr double kBottomMargin = 20 * kMillimetre;

// Handed to cairo as the stream's closure, so it must outlive the surface's last write. It carries
// the errno out, which a cairo status cannot.
struct Output {
  int fd = -1;
  int error = 0;  // errno of the write that failed
};

// One write may take fewer bytes than asked, so the loop goes on from where it stopped. An
// interrupted write is tried again; a write of nothing counts as EIO, or the loop might never end.
cairo_status_t write_out(void* closure, const unsigned char* data, unsigned int length) {
  auto* output = static_cast<Output*>(closure);
  while (length > 0) {
    const ssize_t written = ::write(output->fd, data, length);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) {
      output->error = written < 0 ? errno : EIO;
      return CAIRO_STATUS_WRITE_ERROR;
    }
    data += written;
    length -= static_cast<unsigned int>(written);
  }
  return CAIRO_STATUS_SUCCESS;
}

// A planned section of the book: its runs and where the flow put them.
struct Planned {
  // The flow's placed pieces refer to these runs by index, so the runs must keep the order they
  // had when the flow was made.
  std::vector<SetRun> runs;
  Flow flow;
  int first_page = 0;  // the page number of its first page
};

// Call plan() before draw(): page numbers and links are looked up in what it stores. The book, the
// paper and the surface are borrowed and must outlive this object; the cairo context is its own.
class PdfBook {
 public:
  PdfBook(const Book& book, const Paper& paper, cairo_surface_t* surface)
      : book_(book),
        paper_(paper),
        surface_(surface),
        cairo_(cairo_create(surface)),
        setter_(cairo_),
        measure_{paper.width - 2 * kSideMargin},
        body_height_(paper.height - kBodyTop - kBottomMargin) {}
  ~PdfBook() { cairo_destroy(cairo_); }
  // A copy would destroy the same cairo context a second time.
  PdfBook(const PdfBook&) = delete;
  PdfBook& operator=(const PdfBook&) = delete;

  // The title page is page 1, so the contents begin on 2. A flow has at least one page, even with
  // no runs; with contents of 2 pages and recipes of 30, the recipes begin on 4 and the index on
  // 34. The contents are measured before the recipes' pages are known, which works because the
  // numbers are drawn later, in a width of their own.
  void plan() {
    contents_ = planned(contents_runs(book_, setter_, measure_), 2);
    recipes_ = planned(recipe_runs(book_, setter_, measure_, body_height_),
                       contents_.first_page + contents_.flow.pages);
    index_ =
        planned(index_runs(book_, setter_, measure_), recipes_.first_page + recipes_.flow.pages);
    // An anchor's page within the flow counts from 0, so adding the first page gives the number
    // printed in the running head.
    for (const Placed& placed : recipes_.flow.placed) {
      const SetPiece& piece = piece_of(recipes_, placed);
      if (!piece.anchor.empty()) pages_[piece.anchor] = recipes_.first_page + placed.page;
    }
  }

  // The order here is the order of the pages in the PDF and must agree with the first pages that
  // plan() worked out. The glyph report comes last, after the texts have been laid out.
  void draw() {
    draw_title_page();
    draw_planned(contents_, [](std::size_t) { return std::string("Contents"); });
    draw_planned(recipes_, [&](std::size_t part) { return book_.parts[part].name; });
    draw_planned(index_, [](std::size_t) { return std::string("Index"); });
    add_outline();
    setter_.tell_missing_glyphs();
  }

 private:
  // The flow needs only the heights, so these are copied out in the same order before the runs are
  // moved into the result.
  Planned planned(std::vector<SetRun> runs, int first_page) {
    std::vector<Run> sizes;
    for (const SetRun& run : runs) sizes.push_back(run.run);
    Planned made{std::move(runs), flow(sizes, body_height_), first_page};
    return made;
  }

  // kContinuation is the largest std::size_t, no real index, so it must be tested before the
  // pieces are indexed.
  static const SetPiece& piece_of(const Planned& planned, const Placed& placed) {
    const SetRun& run = planned.runs[placed.run];
    return placed.piece == kContinuation ? run.continuation : run.pieces[placed.piece];
  }

  static double height_of_piece(const Planned& planned, const Placed& placed) {
    const SetRun& run = planned.runs[placed.run];
    return placed.piece == kContinuation ? run.run.continuation.height
                                         : run.run.pieces[placed.piece].height;
  }

  void draw_title_page() {
    const double width = measure_.width;
    // From here y is the running bottom of what has been set, and each step adds its own gap in
    // points.
    double y = paper_.height * 0.28;
    y = centred(book_.title, Style::book_title, y) + 10;
    int count = 0;
    for (const Part& part : book_.parts) count += static_cast<int>(part.recipes.size());
    y = centred(std::to_string(count) + (count == 1 ? " recipe" : " recipes") +
                    " for home-made baked goods",
                Style::book_subtitle, y) +
        48;
    for (const Part& part : book_.parts) {
      // A part without recipes has no first recipe to link to, and front() on it would be
      // undefined.
      if (part.recipes.empty()) continue;
      PangoLayout* layout =
          setter_.layout(part.name, Style::part_heading, width, PANGO_ALIGN_CENTER);
      const double height = height_of(layout);
      link_rect(part.recipes.front().name, kSideMargin, y, width, height);
      cairo_move_to(cairo_, kSideMargin, y);
      pango_cairo_show_layout(cairo_, layout);
      y += height + 10;
    }
    cairo_show_page(cairo_);
  }

  // Sets the text across the page from `y`; returns the bottom of it.
  double centred(const std::string& text, Style style, double y) {
    PangoLayout* layout = setter_.layout(text, style, measure_.width, PANGO_ALIGN_CENTER);
    cairo_move_to(cairo_, kSideMargin, y);
    pango_cairo_show_layout(cairo_, layout);
    return y + height_of(layout);
  }

  // The flow places pieces in page order and never goes back, so one cursor passes over them once
  // for the whole section. The first piece on a page decides the part named in its head, even if
  // another part were to begin lower down.
  template <typename Head>
  void draw_planned(const Planned& planned, const Head& head) {
    std::size_t next = 0;
    for (int page = 0; page < planned.flow.pages; ++page) {
      const std::size_t first = next;
      while (next < planned.flow.placed.size() && planned.flow.placed[next].page == page) {
        draw_piece(planned, planned.flow.placed[next]);
        ++next;
      }
      const std::size_t run =
          first < planned.flow.placed.size() ? planned.flow.placed[first].run : 0;
      draw_running_head(head(planned.runs.empty() ? 0 : planned.runs[run].part),
                        planned.first_page + page);
      cairo_show_page(cairo_);
    }
  }

  void draw_running_head(const std::string& name, int page) {
    const double width = measure_.width;
    // Both layouts start at the left margin. The number's spans the full width and is aligned
    // right, while the name keeps to three quarters of it, so that a long name leaves the number
    // room.
    PangoLayout* left = setter_.layout(name, Style::running_head, width * 0.75);
    PangoLayout* right =
        setter_.layout(std::to_string(page), Style::running_head, width, PANGO_ALIGN_RIGHT);
    cairo_move_to(cairo_, kSideMargin, kHeadTop);
    pango_cairo_show_layout(cairo_, left);
    cairo_move_to(cairo_, kSideMargin, kHeadTop);
    pango_cairo_show_layout(cairo_, right);
    // The rule stands 3 points below the taller of the two layouts.
    const double rule = kHeadTop + std::max(height_of(left), height_of(right)) + 3;
    cairo_set_line_width(cairo_, 0.4);
    cairo_move_to(cairo_, kSideMargin, rule);
    cairo_line_to(cairo_, kSideMargin + width, rule);
    cairo_stroke(cairo_);
  }

  void draw_piece(const Planned& planned, const Placed& placed) {
    const SetPiece& piece = piece_of(planned, placed);
    const double y = kBodyTop + placed.y;
    const double height = height_of_piece(planned, placed);
    if (!piece.anchor.empty()) {
      // The destination's place is given by x and y, so the tag needs no drawing between its begin
      // and end.
      const std::string attributes = "name='" + piece.anchor +
                                     "' x=" + std::to_string(kSideMargin) +
                                     " y=" + std::to_string(y);
      cairo_tag_begin(cairo_, CAIRO_TAG_DEST, attributes.c_str());
      cairo_tag_end(cairo_, CAIRO_TAG_DEST);
    }
    if (!piece.link_to.empty()) link_rect(piece.link_to, kSideMargin, y, measure_.width, height);
    for (const Column& column : piece.columns) draw_column(column, kSideMargin + column.x, y);
    if (!piece.page_of.empty()) draw_page_number(piece.page_of, y);
    // The links' byte positions are looked up in the layout of the first column, so a piece with
    // links must have one.
    if (!piece.links.empty()) link_mentions(piece.columns.front(), piece.links, y);
  }

  // A negative count means the whole layout; otherwise only `count` lines from `first` are drawn,
  // as when a text is divided between pieces.
  void draw_column(const Column& column, double x, double y) {
    if (column.count < 0) {
      cairo_move_to(cairo_, x, y);
      pango_cairo_show_layout(cairo_, column.layout);
      return;
    }
    const std::vector<LineBox> lines = line_boxes(column.layout);
    for (int i = column.first; i < column.first + column.count; ++i) {
      const auto at = static_cast<std::size_t>(i);
      cairo_move_to(cairo_, x,
                    y + lines[at].baseline - lines[static_cast<std::size_t>(column.first)].top);
      pango_cairo_show_layout_line(cairo_, pango_layout_get_line_readonly(column.layout, i));
    }
  }

  void draw_page_number(const std::string& name, double y) {
    const auto page = pages_.find(name);
    // A name that the plan gave no page gets no number, and the rest of the entry stands without
    // it.
    if (page == pages_.end()) return;
    PangoLayout* number =
        setter_.layout(std::to_string(page->second), Style::entry, kNumberWidth, PANGO_ALIGN_RIGHT);
    cairo_move_to(cairo_, kSideMargin + measure_.width - kNumberWidth, y);
    pango_cairo_show_layout(cairo_, number);
  }

  void link_rect(const std::string& to, double x, double y, double width, double height) {
    link_rects(to, "[" + std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(width) +
                       " " + std::to_string(height) + "]");
  }

  void link_rects(const std::string& to, const std::string& rects) {
    // Only recipes with a planned page, and the two fixed names that the map need not hold, may be
    // linked to; for another name no tag is written, so no link leads nowhere.
    if (!pages_.contains(to) && to != "contents" && to != "index") return;
    const std::string attributes = "dest='" + to + "' rect=" + rects;
    cairo_tag_begin(cairo_, CAIRO_TAG_LINK, attributes.c_str());
    cairo_tag_end(cairo_, CAIRO_TAG_LINK);
  }

  // The mentions' links, a rectangle for each line a mention stands on.
  void link_mentions(const Column& column, const std::vector<Link>& links, double y) {
    // Pango counts lines over the whole layout, but the column may show only some of them. Lines
    // outside `first` to `end` are skipped, and `top` shifts the others just as draw_column()
    // does.
    const std::vector<LineBox> lines = line_boxes(column.layout);
    const int first = column.count < 0 ? 0 : column.first;
    const int end = column.count < 0 ? static_cast<int>(lines.size()) : first + column.count;
    const double top = lines[static_cast<std::size_t>(first)].top;
    for (const Link& link : links) {
      int begin_line = 0, end_line = 0, begin_x = 0, end_x = 0;
      pango_layout_index_to_line_x(column.layout, link.begin, 0, &begin_line, &begin_x);
      // The end is exclusive, so the right edge is the trailing side of the last byte's character.
      // Asking for `end` itself could give a place on the next line.
      pango_layout_index_to_line_x(column.layout, link.end - 1, 1, &end_line, &end_x);
      std::string rects;
      for (int line = std::max(begin_line, first); line <= end_line && line < end; ++line) {
        PangoRectangle extents;
        pango_layout_line_get_extents(pango_layout_get_line_readonly(column.layout, line), nullptr,
                                      &extents);
        const double from = line == begin_line ? begin_x : 0;
        const double to = line == end_line ? end_x : extents.x + extents.width;
        const LineBox& box = lines[static_cast<std::size_t>(line)];
        // The rectangles go into one list, so a mention broken over lines is still a single link.
        // Pango's units are divided by PANGO_SCALE to give points.
        rects += (rects.empty() ? "[" : " ") +
                 std::to_string(kSideMargin + column.x + from / PANGO_SCALE) + " " +
                 std::to_string(y + box.top - top) + " " +
                 std::to_string((to - from) / PANGO_SCALE) + " " + std::to_string(box.height);
      }
      // Empty when the mention lies wholly on lines that this column does not show.
      if (!rects.empty()) link_rects(link.to, rects + "]");
    }
  }

  // The id returned for a part is the parent of its recipes' entries, so the part must be added
  // first. Entries lead to destinations by name, the same names the pieces' anchors give.
  void add_outline() {
    const auto entry = [&](int parent, const std::string& title, const std::string& to) {
      const std::string attributes = "dest='" + to + "'";
      return cairo_pdf_surface_add_outline(surface_, parent, title.c_str(), attributes.c_str(),
                                           static_cast<cairo_pdf_outline_flags_t>(0));
    };
    entry(CAIRO_PDF_OUTLINE_ROOT, "Contents", "contents");
    for (const Part& part : book_.parts) {
      if (part.recipes.empty()) continue;
      const int id = entry(CAIRO_PDF_OUTLINE_ROOT, part.name, part.recipes.front().name);
      for (const Recipe& recipe : part.recipes) entry(id, recipe.title, recipe.name);
    }
    entry(CAIRO_PDF_OUTLINE_ROOT, "Index", "index");
  }

  const Book& book_;
  const Paper& paper_;
  cairo_surface_t* surface_;
  // Declared before the setter because members are initialised in this order, and the setter is
  // built from the context.
  cairo_t* cairo_;
  Setter setter_;
  Measure measure_;
  double body_height_;
  Planned contents_, recipes_, index_;
  std::map<std::string, int> pages_;  // each recipe's page, by its name
};

}  // namespace

// Returns an empty string on success, else the reason. The descriptor is written to but not closed
// here.
std::string write_pdf(const Book& book, const Paper& paper, int fd) {
  Output output{fd, 0};
  cairo_surface_t* surface =
      cairo_pdf_surface_create_for_stream(write_out, &output, paper.width, paper.height);
  cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_TITLE, book.title.c_str());
  cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_CREATOR, "ovencraftworks");
  {
    // The block ends the cairo context before the surface is finished.
    PdfBook pdf(book, paper, surface);
    pdf.plan();
    pdf.draw();
  }
  // Finishing writes out what cairo still holds, so a write can fail as late as this. Both the
  // status and the output's error are therefore read only afterwards.
  cairo_surface_finish(surface);
  const cairo_status_t status = cairo_surface_status(surface);
  cairo_surface_destroy(surface);
  // Tested before cairo's status, which would say only that writing failed; the saved errno tells
  // why, a full disk for example.
  if (output.error != 0) return std::string("cannot write the PDF: ") + std::strerror(output.error);
  if (status != CAIRO_STATUS_SUCCESS) {
    return std::string("cannot make the PDF: ") + cairo_status_to_string(status);
  }
  return "";
}

}  // namespace typeset
