// The own file: where it is, and its text parted into recipes and written
// again with the recipes numbered in order, the rest as it was.
#include "shelf/library/own_file.h"

#include <gtest/gtest.h>

#include "shelf/library/own_store.h"

namespace shelf {
namespace {

// Checks where the own folder is placed, then takes the file's text through building, parsing,
// splitting, changing and writing again. The later tests share two helpers: recipe_called makes a
// small recipe, and titles_in parses a text and lists its numbers and titles, so the result is
// judged by what the reader sees.
TEST(OwnFile, ItsFolderIsTheUsersDataFolder) {
  struct Case {
    const char* xdg_data_home;
    const char* home;
    std::optional<std::string> folder;
  };
  // An XDG_DATA_HOME that is unset, empty or relative gives way to HOME, and when HOME is no
  // absolute path either there is no folder.
  const Case cases[] = {
      {"/data", "/home/cook", "/data/ovencraftworks"},
      {nullptr, "/home/cook", "/home/cook/.local/share/ovencraftworks"},
      {"", "/home/cook", "/home/cook/.local/share/ovencraftworks"},
      {"data", "/home/cook", "/home/cook/.local/share/ovencraftworks"},
      {nullptr, nullptr, {}},
      {nullptr, "", {}},
      {"relative", "also/relative", {}},
      {"/data", nullptr, "/data/ovencraftworks"},
  };
  for (const Case& c : cases) {
    // A null pointer must not be streamed as text, so an unset variable is shown by a word.
    EXPECT_EQ(own_folder(c.xdg_data_home, c.home), c.folder)
        << (c.xdg_data_home ? c.xdg_data_home : "(unset)") << " " << (c.home ? c.home : "(unset)");
  }
}

BookRecipe recipe_called(const std::string& title) {
  // The empty middle line checks that a blank line of a recipe is written and read back without a
  // fault.
  return {title, 35, "", {{"1 cup " + title, true}, {}, {"Bake.", false}}};
}

std::vector<std::string> titles_in(const std::string& contents) {
  const catalogue::ParsedFile parsed = parse_own_file("mine.txt", contents);
  // A fault fails the test but does not stop it, so the titles are still compared.
  EXPECT_EQ(parsed.faults, std::vector<std::string>{});
  std::vector<std::string> titles;
  for (const auto& r : parsed.category.recipes) {
    titles.push_back(std::to_string(r.number) + " " + std::string(r.title));
  }
  return titles;
}

TEST(OwnFile, RecipesAreNumberedInOrderAndCloseUpAfterARemoval) {
  OwnFileText own = empty_own_file();
  for (const char* title : {"A", "B", "C"})
    own.recipes.push_back(recipe_block(recipe_called(title)));
  const std::string three = own_file_contents(own);
  EXPECT_EQ(titles_in(three), (std::vector<std::string>{"1 A", "2 B", "3 C"}));

  OwnFileText read = split_own_file(three, parse_own_file("mine.txt", three).category);
  // Splitting and joining an unchanged file must give back the same text, byte for byte.
  EXPECT_EQ(own_file_contents(read), three);
  // With A gone, B and C move up from 2 and 3 to 1 and 2.
  read.recipes.erase(read.recipes.begin());
  EXPECT_EQ(titles_in(own_file_contents(read)), (std::vector<std::string>{"1 B", "2 C"}));
}

// A file the user wrote by hand keeps its comments, marks and last line
// without a line feed; only the numbers change.
TEST(OwnFile, WhatTheUserWroteIsKept) {
  const std::string by_hand =
      "# mine\ncategory 7: MY RECIPES\nname: My Recipes\nheading column: 35\nmenu gap: no\n"
      "recipe 1: SCONES\ntitle column: 33\n# from Aunt May\n+14|2 cups Flour 1/2 tesp. Salt\n"
      "|Bake.\nrecipe 2: TEA\ntitle column: 35\n|Brew.";
  OwnFileText read = split_own_file(by_hand, parse_own_file("mine.txt", by_hand).category);
  ASSERT_EQ(read.recipes.size(), 2u);
  EXPECT_EQ(read.recipes[0],
            "recipe 1: SCONES\ntitle column: 33\n# from Aunt May\n+14|2 cups Flour 1/2 tesp. "
            "Salt\n|Bake.\n");
  read.recipes.push_back(recipe_block(recipe_called("JAM")));
  // The order goes from SCONES, TEA, JAM to JAM, TEA, SCONES. TEA was the unended last line and
  // now has a block after it, so this fails if its line feed was not added.
  std::swap(read.recipes[0], read.recipes[2]);
  const std::string written = own_file_contents(read);
  EXPECT_EQ(titles_in(written), (std::vector<std::string>{"1 JAM", "2 TEA", "3 SCONES"}));
  // The number went from 1 to 3, while the comment and the "+14|" mark stay as typed.
  EXPECT_NE(written.find("recipe 3: SCONES\ntitle column: 33\n# from Aunt May\n+14|"),
            std::string::npos);
  EXPECT_TRUE(written.starts_with("# mine\ncategory 7"));
}

}  // namespace
}  // namespace shelf
