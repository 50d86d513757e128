// A text saved by the editor of `edit mine/N`: whatever it holds, it is
// refused with a reason, or read into a recipe that has a title and
// ingredients or steps, whose own text reads back to the same recipe.
#include "shelf/formats/edit_text.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz/require.h"

using fuzz::require;

namespace {

// The recipe the text changes, with a time and a description of several lines
// that the text writes otherwise than they are kept.
const shelf::OwnRecipe kBefore{
    .number = 4,
    .name = "Lemon Curd",
    .description = "Sharp.\nSweet.",
    .yield = "2 jars",
    .yield_count = 2,
    .ingredients = {"3 lemons", "1 cup sugar", "3 eggs"},
    .method = {{"", {"Cook gently, stirring."}}, {"Jars", {"Pour into warm jars."}}},
    .prep_time = "PT90M",
    .keywords = {"spread"},
    .extra = R"({"image":"x.jpg"})"};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const shelf::OwnRecipe& before = kBefore;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const shelf::EditRead read = shelf::read_edit_text(text, before);
  if (!read.fault.empty()) return 0;
  require(!read.recipe.name.empty(), "a recipe read has a title");
  require(read.recipe.number == before.number && read.recipe.extra == before.extra,
          "what the text does not show is kept");
  const shelf::EditRead again = shelf::read_edit_text(shelf::edit_text(read.recipe), before);
  require(again.fault.empty(), "the text of a recipe read is read");
  require(again.recipe == read.recipe, "the text of a recipe read reads as the same recipe");
  return 0;
}
