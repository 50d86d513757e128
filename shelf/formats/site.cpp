// Each page is the same frame (head, skip link, header with its navigation,
// main, footer) around its own content; the recipes are written by one
// function for their own pages and for book.html, a heading level lower there.
#include "shelf/formats/site.h"

#include "shelf/formats/html_text.h"
#include "shelf/formats/site_style.h"

namespace shelf {

namespace {

// These names serve as file names, as link targets and as what nav_link() compares to mark the
// current page, so all three stay in step.
constexpr std::string_view kIndex = "index.html";
constexpr std::string_view kBook = "book.html";

// The word goes unchanged into both the file name and the links to it.
std::string part_page_name(const CookbookPart& part) {
  return part.word + ".html";
}

// "1 recipe", "12 recipes"; "6 categories" where the plural is given.
std::string counted(std::size_t count, std::string_view one, std::string_view many = {}) {
  // Only a count of 1 takes the singular, so an empty part reads "0 recipes".
  const std::string plural = many.empty() ? std::string(one) + "s" : std::string(many);
  return std::to_string(count) + " " + (count == 1 ? std::string(one) : plural);
}

// A link to one of the site's own files, which need no escaping.
std::string link(std::string_view href, std::string_view text, std::string_view more = "") {
  // `more` is put straight after the href, so it must bring its own leading blank, as the
  // aria-current attribute does.
  return "<a href=\"" + std::string(href) + "\"" + std::string(more) + ">" + html_escaped(text) +
         "</a>";
}

// A link of the navigation, marked as the page it is on.
std::string nav_link(std::string_view href, std::string_view text, std::string_view here) {
  return "<li>" + link(href, text, href == here ? " aria-current=\"page\"" : "") + "</li>";
}

// What a page holds besides its main content: its file name, title, the
// part it stands in (if any), and what goes into its head.
struct Frame {
  // A view, not a copy: the string behind it must live until framed() returns, which is why the
  // part and recipe pages keep their name in a local.
  std::string_view file;
  std::string title;
  const CookbookPart* part = nullptr;
  std::string head;
};

// Titles are escaped here, but `content` and `frame.head` go in as they are, so whoever builds
// them must have escaped them already.
std::string framed(const Cookbook& book, const Frame& frame, const std::string& content) {
  std::string nav = nav_link(kIndex, "All categories", frame.file);
  // On a part's own page this link is marked as current; on a recipe's page the file names differ,
  // so it is a plain link back up to the part.
  if (frame.part) nav += nav_link(part_page_name(*frame.part), frame.part->name, frame.file);
  nav += nav_link(kBook, "Every recipe, to print", frame.file);
  // The policy admits style sheets and images from the site itself and nothing else. Anything new
  // that a page is to load, or an inline style, needs a change here as well.
  return "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
         "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
         "<meta http-equiv=\"Content-Security-Policy\" content=\"default-src 'none'; "
         "style-src 'self'; img-src 'self'; script-src 'none'\">\n<title>" +
         html_escaped(frame.title) + "</title>\n<link rel=\"stylesheet\" href=\"style.css\">\n" +
         frame.head +
         "</head>\n<body>\n<a class=\"skip\" href=\"#main\">Skip to the content</a>\n" +
         "<header>\n<p class=\"book\">" + html_escaped(book.title) +
         "</p>\n<nav aria-label=\"Cookbook\"><ul>" + nav + "</ul></nav>\n</header>\n" +
         "<main id=\"main\">\n" + content + "</main>\n<footer>\n<p>" + html_escaped(book.title) +
         ", a home recipe collection. These pages need no network and run no "
         "script.</p>\n</footer>\n</body>\n</html>\n";
}

std::string heading(int level, std::string_view text) {
  const std::string tag = "h" + std::to_string(level);
  return "<" + tag + ">" + html_escaped(text) + "</" + tag + ">\n";
}

// A field that is empty leaves no line at all, so no label stands alone. The label and its text
// are escaped together.
std::string about_lines(const CookbookRecipe& recipe) {
  std::string lines;
  const auto add = [&](std::string_view label, const std::string& text) {
    if (!text.empty())
      lines += "<p class=\"about\">" + html_escaped(std::string(label) + text) + "</p>\n";
  };
  add("Makes: ", recipe.yield);
  add("", recipe.note);
  add("By ", recipe.author);
  add("From ", recipe.source);
  return lines;
}

// The tag is written as given, the items are escaped.
std::string list_of(std::string_view tag, const std::vector<std::string>& items) {
  std::string list = "<" + std::string(tag) + ">\n";
  for (const std::string& item : items) list += "<li>" + html_escaped(item) + "</li>\n";
  return list + "</" + std::string(tag) + ">\n";
}

// The recipe under a heading of `level`, its lists and sections under lower ones.
std::string recipe_article(const CookbookRecipe& recipe, int level) {
  // At level 1 the title is h1, "Ingredients" and "Method" h2 and a named section h3; in
  // book.html, at level 2, each is one lower, down to h4.
  std::string html =
      "<article class=\"recipe\">\n" + heading(level, recipe.title) + about_lines(recipe);
  html += "<section class=\"ingredients\">\n" + heading(level + 1, "Ingredients") +
          list_of("ul", recipe.ingredients) + "</section>\n";
  html += "<section class=\"method\">\n" + heading(level + 1, "Method");
  for (const CookbookSection& section : recipe.method) {
    // A section without a name puts its steps right under "Method". Each section has a list of its
    // own, so the step numbers start again at 1.
    if (!section.name.empty()) html += heading(level + 2, section.name);
    if (!section.steps.empty()) html += list_of("ol", section.steps);
  }
  return html + "</section>\n</article>\n";
}

// The target comes from recipe_page_name(), as does the file name in recipe_page(), so link and
// file agree.
std::string recipe_link(const CookbookRecipe& recipe) {
  return "<li>" + link(recipe_page_name(recipe.name), recipe.title) + "</li>\n";
}

// Sums the parts' lists, so a recipe listed in two parts counts twice.
std::size_t recipe_count(const Cookbook& book) {
  std::size_t count = 0;
  for (const CookbookPart& part : book.parts) count += part.recipes.size();
  return count;
}

ExportFile index_page(const Cookbook& book) {
  std::string content = heading(1, book.title) + "<p>" + counted(recipe_count(book), "recipe") +
                        " in " + counted(book.parts.size(), "category", "categories") +
                        ".</p>\n<ul class=\"contents\">\n";
  for (const CookbookPart& part : book.parts) {
    content += "<li>" + link(part_page_name(part), part.name) + " (" +
               counted(part.recipes.size(), "recipe") + ")</li>\n";
  }
  content += "</ul>\n";
  // With no part given, the navigation has just its two fixed links; book.html is framed in the
  // same way.
  return {std::string(kIndex), framed(book, {kIndex, book.title, nullptr, ""}, content)};
}

ExportFile part_page(const Cookbook& book, const CookbookPart& part) {
  const std::string file = part_page_name(part);
  std::string content = heading(1, part.name) + "<p>" + counted(part.recipes.size(), "recipe") +
                        ".</p>\n<ul class=\"contents\">\n";
  for (const CookbookRecipe& recipe : part.recipes) content += recipe_link(recipe);
  content += "</ul>\n";
  return {file, framed(book, {file, part.name + " - " + book.title, &part, ""}, content)};
}

ExportFile recipe_page(const Cookbook& book, const CookbookPart& part, const CookbookRecipe& recipe,
                       const RecipeJsonLd& json_ld_of) {
  const std::string file = recipe_page_name(recipe.name);
  // The JSON stands inside a script element, so it passes through script_safe_json() first, and
  // framed() adds it unescaped. Recipe pages alone carry it; book.html does not.
  const std::string head = "<script type=\"application/ld+json\">\n" +
                           script_safe_json(json_ld_of(recipe)) + "\n</script>\n";
  const Frame frame{file, recipe.title + " - " + part.name + " - " + book.title, &part, head};
  return {file, framed(book, frame, recipe_article(recipe, 1))};
}

ExportFile book_page(const Cookbook& book) {
  std::string content = heading(1, "Every recipe") + "<p>" + counted(recipe_count(book), "recipe") +
                        " on one page, to print; each starts on a page of its own.</p>\n";
  // The page's own title is the h1, so the recipes begin at level 2.
  for (const CookbookPart& part : book.parts) {
    for (const CookbookRecipe& recipe : part.recipes) content += recipe_article(recipe, 2);
  }
  return {std::string(kBook),
          framed(book, {kBook, "Every recipe - " + book.title, nullptr, ""}, content)};
}

}  // namespace

// A "/" would be read as a directory in a path or a link, so "half/half" becomes "half-half.html".
// Other characters stay as they are.
std::string recipe_page_name(std::string_view recipe_name) {
  std::string file(recipe_name);
  for (char& c : file) {
    if (c == '/') c = '-';
  }
  return file + ".html";
}

std::vector<ExportFile> cookbook_site(const Cookbook& book, const RecipeJsonLd& json_ld_of) {
  // The name must match the stylesheet link that framed() writes into each page.
  std::vector<ExportFile> files{{"style.css", std::string(site_stylesheet())}, index_page(book)};
  // Each part's page is followed by those of its recipes, in the book's order, and book.html comes
  // last. `json_ld_of` is called once for each recipe listed.
  for (const CookbookPart& part : book.parts) {
    files.push_back(part_page(book, part));
    for (const CookbookRecipe& recipe : part.recipes) {
      files.push_back(recipe_page(book, part, recipe, json_ld_of));
    }
  }
  files.push_back(book_page(book));
  return files;
}

}  // namespace shelf
