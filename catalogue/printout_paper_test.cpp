// The printouts on paper: Cookies and the cakes printed through a filtering
// queue of a private CUPS daemon, whose PDF printer has margins of its own on
// A4 and on Letter. Each printout takes the sheets its paper notice announces,
// every word inside the sheet's printable area (read back with pdftotext), and
// its job is named after the category.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "catalogue/catalogue.h"
#include "catalogue/printout.h"
#include "testing/fake_terminal.h"
#include "testing/printer_test_support.h"
#include "testing/printout_test_support.h"
#include "testing/private_cupsd.h"

namespace catalogue {
namespace {

using kit::testing::ScopedEnvironment;
using kit::testing::TemporaryFolder;
using std::chrono::milliseconds;

// A sheet of the test printer, in points: its size and its printable area's
// distance from each edge.
struct Paper {
  const char* page_size;
  double width, height, left, bottom, right, top;
};

constexpr Paper kPapers[] = {
    {"A4", 595, 842, 24, 30, 24, 42},
    {"Letter", 612, 792, 18, 54, 18, 18},
};

struct Printed {
  int category;
  const char* name;
  int sheets;  // as the paper notice announces them
};

constexpr Printed kPrintouts[] = {{4, "Cookies", 5}, {5, "Cakes and Frosting", 8}};

struct Box {
  double x_min, y_min, x_max, y_max;  // from the top left corner of the page
};

// The boxes of the words on each page of a PDF file, as pdftotext finds them
// (not their text: the text filter's fonts carry no map back to characters).
std::vector<std::vector<Box>> pages_of(const std::string& pdf_path) {
  const std::string boxes_path = pdf_path + ".html";
  const std::string command = "pdftotext -bbox '" + pdf_path + "' '" + boxes_path + "'";
  if (std::system(command.c_str()) != 0) {
    ADD_FAILURE() << "pdftotext failed (Debian package poppler-utils): " << command;
    return {};
  }
  std::ifstream file(boxes_path);
  std::stringstream html;
  html << file.rdbuf();
  const std::string text = html.str();
  const std::regex item(
      R"re(<page |<word xMin="([0-9.]+)" yMin="([0-9.]+)" xMax="([0-9.]+)" yMax="([0-9.]+)")re");
  std::vector<std::vector<Box>> pages;
  for (auto it = std::sregex_iterator(text.begin(), text.end(), item); it != std::sregex_iterator();
       ++it) {
    const std::smatch& m = *it;
    if (!m[1].matched) {
      pages.emplace_back();
    } else if (!pages.empty()) {
      pages.back().push_back({std::stod(m[1]), std::stod(m[2]), std::stod(m[3]), std::stod(m[4])});
    }
  }
  return pages;
}

// Every word of every page lies within the printable area.
void expect_on_the_paper(const std::vector<std::vector<Box>>& pages, const Paper& paper,
                         const Printed& printed) {
  constexpr double slack = 0.01;  // pdftotext's rounding
  for (std::size_t page = 0; page < pages.size(); ++page) {
    const std::string where =
        std::string(paper.page_size) + " " + printed.name + " page " + std::to_string(page + 1);
    EXPECT_FALSE(pages[page].empty()) << where;
    for (const Box& box : pages[page]) {
      EXPECT_GE(box.x_min, paper.left - slack) << where;
      EXPECT_LE(box.x_max, paper.width - paper.right + slack) << where;
      EXPECT_GE(box.y_min, paper.top - slack) << where;
      EXPECT_LE(box.y_max, paper.height - paper.bottom + slack) << where;
    }
  }
}

TEST(PrintoutOnPaper, EachPrintoutTakesItsSheetsWithEveryWordInsideThePrintableArea) {
  kit::PrivateCupsd cupsd;
  ASSERT_EQ(cupsd.start(), "");
  ScopedEnvironment server("CUPS_SERVER", cupsd.server().c_str());
  TemporaryFolder folder;
  kit::FakeKeyboard keyboard;
  kit::FakeDisplay display;
  kit::Console console(keyboard, display, [] { FAIL(); });
  kit::testing::FaultRecorder recorder;
  std::size_t jobs = 0;
  for (const Paper& paper : kPapers) {
    const std::string queue = std::string("ovpdf") + paper.page_size;
    ASSERT_EQ(cupsd.add_pdf_queue(queue, paper.page_size), "") << cupsd.log_tail();
    ScopedEnvironment printer("OVENCRAFT_PRINTER", ("cups:" + queue).c_str());
    kit::PrinterPort port(recorder.handler());
    std::vector<std::string> titles;
    for (const Printed& printed : kPrintouts) {
      print_run(console, port, the_catalogue().category(printed.category), {30, "Printing"});
      titles.push_back(std::string("Ovencraftworks: ") + printed.name);
      const auto received = cupsd.received_jobs(jobs + 1, milliseconds{30'000});
      ASSERT_EQ(received.size(), jobs + 1) << cupsd.log_tail();
      const std::string pdf = folder / (queue + printed.name + ".pdf");
      std::ofstream(pdf) << received[jobs++];
      const auto pages = pages_of(pdf);
      EXPECT_EQ(pages.size(), static_cast<std::size_t>(printed.sheets))
          << paper.page_size << " " << printed.name;
      expect_on_the_paper(pages, paper, printed);
    }
    EXPECT_EQ(cupsd.job_titles(queue), titles);
  }
  EXPECT_TRUE(recorder.faults().empty());
}

}  // namespace
}  // namespace catalogue
