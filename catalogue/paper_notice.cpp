// The paper notice: the title on row 5, the sheets on row 7 at column 10, and
// the answer prompt on row 10, its words after the notice's leading blanks.
#include "catalogue/paper_notice.h"

#include <string>

namespace catalogue {

namespace {

constexpr int kSheetsColumn = 10;
constexpr std::string_view kPromptWords = "Press <P> to Print or <A> to Abort ";

void put_empty_lines(kit::Console& console, int count) {
  for (int i = 0; i < count; ++i) console.put_line("");
}

}  // namespace

PaperAnswer confirm_print(kit::Console& console, const PaperNotice& notice) {
  console.clear_screen();
  put_empty_lines(console, 4);
  console.put_line_at(notice.title_column, notice.title);
  put_empty_lines(console, 1);
  console.put_line_at(kSheetsColumn, notice.sheets);
  put_empty_lines(console, 2);
  const std::string prompt = std::string(notice.prompt_blanks, ' ') + std::string(kPromptWords);
  return paper_answer(console.read_text(prompt));
}

PaperAnswer paper_answer(std::string_view answer) {
  return answer == "A" || answer == "a" ? PaperAnswer::abort : PaperAnswer::print;
}

}  // namespace catalogue
