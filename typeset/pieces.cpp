// Each piece is laid out once, here, at the width it is drawn at, so that
// the flow works with the heights the page will have.
#include "typeset/pieces.h"

#include <algorithm>
#include <cctype>
#include <map>

#include "typeset/fractions.h"
#include "typeset/mentions.h"

namespace typeset {

namespace {

// Spaces in points, each put above a piece; heights from height_of are in points too, so the flow
// can add the two.
constexpr double kBetweenRecipes = 22;
constexpr double kBeforeIngredients = 8;
constexpr double kBetweenIngredients = 1.5;
constexpr double kBeforeSection = 10;
constexpr double kBetweenSteps = 5;
constexpr double kBetweenEntries = 2;
constexpr double kBeforeHeading = 14;

// The two lists run in parallel: entry i of both is the same recipe. links_in relies on it, taking
// the index a mention gives into `titles` to look up the name in `names`.
struct Titles {
  std::vector<std::string> titles;  // every recipe's, in the order of the book
  std::vector<std::string> names;
};

Titles titles_of(const Book& book) {
  Titles all;
  for (const Part& part : book.parts) {
    for (const Recipe& recipe : part.recipes) {
      all.titles.push_back(recipe.title);
      all.names.push_back(recipe.name);
    }
  }
  return all;
}

// Builds one run at a time. Every piece goes in twice, its size into made_.run.pieces and its
// content into made_.pieces, and the two must grow together so that index i means the same piece
// in both. The setter and the measure are held by reference and must outlive the maker.
class RunMaker {
 public:
  RunMaker(Setter& setter, const Measure& measure) : setter_(setter), measure_(measure) {}

  // The reference returned points into a vector that the next add may reallocate, so set the
  // anchor, links or extra column before adding another piece.
  SetPiece& add(PangoLayout* layout, double space_before, bool keep_with_next = false) {
    made_.run.pieces.push_back({height_of(layout), space_before, keep_with_next});
    made_.pieces.push_back({{{layout, 0, 0, -1}}, {}, {}, {}, {}});
    return made_.pieces.back();
  }

  SetPiece& add_text(std::string_view text, Style style, double space_before,
                     bool keep_with_next = false) {
    return add(setter_.layout(text, style, measure_.width), space_before, keep_with_next);
  }

  // A paragraph set whole, or in pieces of as many lines as fit `most` points.
  void add_paragraph(PangoLayout* layout, double space_before, double most,
                     const std::vector<Link>& links) {
    if (height_of(layout) <= most) {
      add(layout, space_before).links = links;
      return;
    }
    const std::vector<LineBox> lines = line_boxes(layout);
    for (std::size_t first = 0; first < lines.size();) {
      std::size_t end = first + 1;
      while (end < lines.size() && lines[end].top + lines[end].height - lines[first].top <= most) {
        ++end;
      }
      const double height = lines[end - 1].top + lines[end - 1].height - lines[first].top;
      // Only the first piece carries the space before the paragraph; the rest go on with the same
      // text.
      made_.run.pieces.push_back({height, first == 0 ? space_before : 0, false});
      // The pieces share one layout and differ in their range of lines. Each gets all the links,
      // since a link's bytes count from the start of the whole layout and not of the piece.
      made_.pieces.push_back({{{layout, 0, static_cast<int>(first), static_cast<int>(end - first)}},
                              {},
                              {},
                              {},
                              links});
      first = end;
    }
  }

  void continuation(std::string_view text, Style style) {
    PangoLayout* layout = setter_.layout(text, style, measure_.width);
    // The height given is 6 points more than the text's own.
    made_.run.continuation = {height_of(layout) + 6, 0, true};
    made_.continuation = {{{layout, 0, 0, -1}}, {}, {}, {}, {}};
  }

  // Ends the run: call it after the last piece and the continuation. The maker is then reset, as a
  // move alone would leave the part and the flags of this run standing for the next.
  SetRun take(std::size_t part, bool new_page, bool keep_whole = true) {
    made_.part = part;
    made_.run.new_page = new_page;
    made_.run.keep_whole = keep_whole;
    SetRun run = std::move(made_);
    made_ = {};
    return run;
  }

  Setter& setter() { return setter_; }
  const Measure& measure() const { return measure_; }

 private:
  Setter& setter_;
  const Measure& measure_;
  SetRun made_;
};

// The ingredients in two columns, read across, where each fits one line of a
// column; else in one.
void add_ingredients(RunMaker& maker, const Recipe& recipe) {
  std::vector<std::string> set;
  for (const std::string& ingredient : recipe.ingredients)
    set.push_back(with_fractions(ingredient));
  const double column = maker.measure().column_width();
  // One ingredient too long for a column puts the whole list in one, and so do three or fewer. The
  // test runs on the text with its fractions already set, since that is what gets drawn.
  const bool two = set.size() > 3 && std::ranges::all_of(set, [&](const std::string& text) {
                     return maker.setter().fits_one_line(text, Style::body, column);
                   });
  // In two columns a step takes a pair: five ingredients make rows at 0, 2 and 4, the last with
  // its left half only. With a body 414 points wide a column is (414 - 18) / 2 = 198, and the
  // right one starts at 216.
  for (std::size_t at = 0; at < set.size(); at += two ? 2 : 1) {
    const double space = at == 0 ? kBeforeIngredients : kBetweenIngredients;
    if (!two) {
      maker.add_text(set[at], Style::body, space);
      continue;
    }
    PangoLayout* left = maker.setter().layout(set[at], Style::body, column);
    SetPiece& piece = maker.add(left, space);
    if (at + 1 < set.size()) {
      PangoLayout* right = maker.setter().layout(set[at + 1], Style::body, column);
      piece.columns.push_back({right, column + Measure::kGutter, 0, -1});
    }
  }
}

// The text must be the very one given to the layout, because the links are byte offsets into it.
std::vector<Link> links_in(const std::string& text, const Recipe& recipe, const Titles& titles) {
  std::vector<Link> links;
  for (const Mention& mention : mentions(text, titles.titles)) {
    // A recipe doesn't link to itself. The test is by title, so a mention of another recipe with
    // the same title gets no link either.
    if (titles.titles[mention.title] == recipe.title) continue;
    links.push_back({static_cast<int>(mention.begin), static_cast<int>(mention.end),
                     titles.names[mention.title]});
  }
  return links;
}

void add_method(RunMaker& maker, const Recipe& recipe, const Titles& titles, double most) {
  for (const Section& section : recipe.method) {
    if (!section.name.empty()) {
      maker.add_text(section.name, Style::section, kBeforeSection, true);
    }
    for (std::size_t i = 0; i < section.steps.size(); ++i) {
      // Fractions are replaced once, before both the layout and the search for mentions; searching
      // the original step could shift the offsets.
      const std::string text = with_fractions(section.steps[i]);
      PangoLayout* layout = maker.setter().layout(text, Style::body, maker.measure().width);
      // A method that opens without a section name has no heading to set it off from the
      // ingredients, so its first step takes the larger space. Comparing addresses finds the first
      // section, which works because the loop goes by reference.
      const bool first = i == 0 && section.name.empty() && &section == &recipe.method.front();
      maker.add_paragraph(layout, first ? kBeforeSection : kBetweenSteps, most,
                          links_in(text, recipe, titles));
    }
  }
}

void add_details(RunMaker& maker, const Recipe& recipe) {
  std::vector<std::string> details;
  if (!recipe.yield.empty()) details.push_back("Makes " + recipe.yield);
  if (!recipe.note.empty()) details.push_back(recipe.note);
  std::string credit = recipe.author.empty() ? "" : "By " + recipe.author;
  // Author A and source B give "By A, from B"; a source alone gives "From B".
  if (!recipe.source.empty()) credit += (credit.empty() ? "From " : ", from ") + recipe.source;
  if (!credit.empty()) details.push_back(credit);
  // Every detail is kept with the next piece, as the title is, which ties the title to what
  // follows the details.
  for (const std::string& detail : details) maker.add_text(detail, Style::detail, 3, true);
}

std::string folded(std::string_view title) {
  std::string key;
  // tolower is undefined for a negative char, hence the cast to unsigned char first.
  for (char c : title) key += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return key;
}

// The index's heading for a title: its first letter, or "#" for any other beginning.
std::string letter_of(std::string_view title) {
  // An empty title counts as a space, which is no letter, so it falls under "#" without front()
  // being called on an empty text.
  const auto first = title.empty() ? ' ' : static_cast<unsigned char>(title.front());
  if (std::isalpha(first)) return std::string(1, static_cast<char>(std::toupper(first)));
  return "#";
}

// The title wraps 6 points short of the page number's room: a body of 414 points leaves it 372.
// The page is given by the recipe's name, since no page numbers exist yet at this stage.
SetPiece& add_entry(RunMaker& maker, const Recipe& recipe) {
  PangoLayout* title =
      maker.setter().layout(recipe.title, Style::entry, maker.measure().width - kNumberWidth - 6);
  SetPiece& piece = maker.add(title, kBetweenEntries);
  piece.link_to = recipe.name;
  piece.page_of = recipe.name;
  return piece;
}

}  // namespace

std::vector<SetRun> recipe_runs(const Book& book, Setter& setter, const Measure& measure,
                                double page_height) {
  const Titles titles = titles_of(book);
  std::vector<SetRun> runs;
  RunMaker maker(setter, measure);
  for (std::size_t part = 0; part < book.parts.size(); ++part) {
    for (const Recipe& recipe : book.parts[part].recipes) {
      maker.add_text(recipe.title, Style::recipe_title, kBetweenRecipes, true).anchor = recipe.name;
      add_details(maker, recipe);
      add_ingredients(maker, recipe);
      // A step taller than four fifths of the page is split into pieces no higher than that,
      // unless a single line is.
      add_method(maker, recipe, titles, page_height * 0.8);
      maker.continuation(recipe.title + " (continued)", Style::continued);
      // The first recipe of each part asks for a new page.
      runs.push_back(maker.take(part, &recipe == &book.parts[part].recipes.front()));
    }
  }
  return runs;
}

std::vector<SetRun> contents_runs(const Book& book, Setter& setter, const Measure& measure) {
  std::vector<SetRun> runs;
  RunMaker maker(setter, measure);
  for (std::size_t part = 0; part < book.parts.size(); ++part) {
    const Part& of = book.parts[part];
    // An empty part gets no heading; front() below needs at least one recipe.
    if (of.recipes.empty()) continue;
    SetPiece& heading = maker.add_text(of.name, Style::part_heading, kBeforeHeading, true);
    heading.link_to = of.recipes.front().name;
    if (part == 0) heading.anchor = "contents";
    for (const Recipe& recipe : of.recipes) add_entry(maker, recipe);
    maker.continuation(of.name + " (continued)", Style::part_heading);
    runs.push_back(maker.take(part, false, false));
  }
  return runs;
}

std::vector<SetRun> index_runs(const Book& book, Setter& setter, const Measure& measure) {
  std::vector<const Recipe*> all;
  for (const Part& part : book.parts) {
    for (const Recipe& recipe : part.recipes) all.push_back(&recipe);
  }
  // The sort ignores case, and being stable it leaves recipes with equal titles in the order of
  // the book. The pointers lead into the book, which must not change meanwhile.
  std::ranges::stable_sort(all, {}, [](const Recipe* recipe) { return folded(recipe->title); });
  std::vector<SetRun> runs;
  RunMaker maker(setter, measure);
  // The outer loop has no step of its own: the inner one moves `i` past every title under the
  // letter, and takes at least one because the letter comes from all[i].
  for (std::size_t i = 0; i < all.size();) {
    const std::string letter = letter_of(all[i]->title);
    SetPiece& heading = maker.add_text(letter, Style::letter, kBeforeHeading, true);
    if (i == 0) heading.anchor = "index";
    for (; i < all.size() && letter_of(all[i]->title) == letter; ++i) add_entry(maker, *all[i]);
    maker.continuation(letter + " (continued)", Style::letter);
    runs.push_back(maker.take(0, false, false));
  }
  return runs;
}

}  // namespace typeset
