// The stylesheet as one block, so that it reads here as it reads in the file.
// Its colours keep a contrast of 7:1 or more against the page.
#include "shelf/formats/site_style.h"

namespace shelf {

namespace {

// The whole style sheet is a raw string literal, so its quotes and line breaks reach the pages
// unescaped. Only a closing parenthesis directly followed by a double quote ends the literal, so a
// rule with that pair would cut the sheet short. The print block has to stay last: its selectors
// weigh the same as the screen rules they replace, such as the border between two recipes, and the
// later one wins.
constexpr std::string_view kStylesheet = R"(/* The Ovencraftworks cookbook */
*, *::before, *::after { box-sizing: border-box; }
html { font-size: 100%; -webkit-text-size-adjust: 100%; text-size-adjust: 100%; }
body {
  margin: 0;
  font: 1.125rem/1.6 Georgia, "DejaVu Serif", "Times New Roman", serif;
  color: #1f1a14;
  background: #fffdf8;
  overflow-wrap: anywhere;
}
header, main, footer { max-width: 44rem; margin: 0 auto; padding: 0 1rem; }
header { padding-top: 1rem; border-bottom: 1px solid #b9ab95; }
.book { margin: 0; font-size: 1.25rem; font-weight: bold; }
nav ul { list-style: none; margin: 0.5rem 0; padding: 0; display: flex; flex-wrap: wrap; gap: 0.25rem 1.25rem; }
a { color: #1d4f91; text-underline-offset: 0.15em; }
a:visited { color: #5b2d82; }
a:focus-visible { outline: 3px solid #1d4f91; outline-offset: 2px; }
a[aria-current="page"] { color: #1f1a14; text-decoration: none; font-weight: bold; }
.skip { position: absolute; left: 0.5rem; top: -4rem; padding: 0.5rem 1rem; background: #1f1a14; color: #fffdf8; z-index: 1; }
.skip:focus { top: 0.5rem; color: #fffdf8; }
h1 { font-size: 1.875rem; line-height: 1.25; margin: 1.25rem 0 0.75rem; }
h2 { font-size: 1.375rem; margin: 1.5rem 0 0.5rem; }
h3 { font-size: 1.2rem; margin: 1.25rem 0 0.5rem; }
h4 { font-size: 1.125rem; margin: 1rem 0 0.5rem; }
.about { color: #4a4036; }
ul, ol { padding-left: 1.5rem; }
li { margin: 0.25rem 0; }
.contents li { margin: 0.5rem 0; }
.ingredients ul { list-style: square; }
.recipe + .recipe { border-top: 1px solid #b9ab95; margin-top: 2rem; }
footer { margin-top: 2.5rem; padding: 1rem; border-top: 1px solid #b9ab95; color: #4a4036; font-size: 1rem; }

@media print {
  @page { margin: 18mm 16mm; }
  body { font-size: 12pt; color: #000; background: #fff; }
  header, main, footer { max-width: none; padding: 0; }
  header, nav, .skip, footer { display: none; }
  a { color: #000; text-decoration: none; }
  .recipe { break-before: page; }
  .recipe + .recipe { border-top: none; margin-top: 0; }
  .ingredients { break-inside: avoid; }
  h1, h2, h3, h4 { break-after: avoid; }
  li { break-inside: avoid; }
}
)";

}  // namespace

// The view points at the literal's static storage, so it stays valid for the whole run and callers
// may keep it without a copy.
std::string_view site_stylesheet() {
  return kStylesheet;
}

}  // namespace shelf
