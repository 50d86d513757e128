// The flow keeps a page and the height used of it, and places each run whole
// where it can, or piece by piece where it cannot.
#include "typeset/flow.h"

namespace typeset {

namespace {

class Pages {
 public:
  explicit Pages(double height) : height_(height) {}

  bool empty() const { return used_ == 0; }
  double room() const { return height_ - used_; }
  double space(const Piece& piece) const { return empty() ? 0 : piece.space_before; }
  bool fits(double height) const { return height <= room() + 1e-6; }

  void next_page() {
    ++flow_.pages;
    used_ = 0;
  }

  void place(std::size_t run, std::size_t index, const Piece& piece) {
    if (flow_.pages == 0) flow_.pages = 1;
    used_ += space(piece);
    flow_.placed.push_back({run, index, flow_.pages - 1, used_});
    used_ += piece.height;
  }

  Flow finish() {
    if (flow_.pages == 0) flow_.pages = 1;
    return flow_;
  }

 private:
  double height_;
  double used_ = 0;
  Flow flow_;
};

// The run's height set from the top of a page.
double run_height(const Run& run) {
  double height = 0;
  for (std::size_t i = 0; i < run.pieces.size(); ++i) {
    height += (i == 0 ? 0 : run.pieces[i].space_before) + run.pieces[i].height;
  }
  return height;
}

// The height the piece needs where it stands: itself, and the next piece
// when it is kept with it.
double needed(const Pages& pages, const Run& run, std::size_t i) {
  const Piece& piece = run.pieces[i];
  double height = pages.space(piece) + piece.height;
  if (piece.keep_with_next && i + 1 < run.pieces.size()) {
    height += run.pieces[i + 1].space_before + run.pieces[i + 1].height;
  }
  return height;
}

void place_broken(Pages& pages, const Run& run, std::size_t index) {
  bool placed = false;  // a piece of this run stands on a page
  for (std::size_t i = 0; i < run.pieces.size(); ++i) {
    if (!pages.empty() && !pages.fits(needed(pages, run, i))) {
      pages.next_page();
      if (placed && run.continuation.height > 0) {
        pages.place(index, kContinuation, run.continuation);
      }
    }
    pages.place(index, i, run.pieces[i]);
    placed = true;
  }
}

}  // namespace

Flow flow(const std::vector<Run>& runs, double height) {
  Pages pages(height);
  for (std::size_t index = 0; index < runs.size(); ++index) {
    const Run& run = runs[index];
    if (run.pieces.empty()) continue;
    const double whole = run_height(run);
    if (run.new_page && !pages.empty()) pages.next_page();
    if (run.keep_whole && !pages.fits(pages.space(run.pieces.front()) + whole) && !pages.empty()) {
      pages.next_page();
    }
    if (run.keep_whole && pages.fits(whole)) {
      for (std::size_t i = 0; i < run.pieces.size(); ++i) pages.place(index, i, run.pieces[i]);
    } else {
      place_broken(pages, run, index);
    }
  }
  return pages.finish();
}

}  // namespace typeset
