// The store keeps an own recipe whole, numbers it once and never again, and
// refuses what it cannot read; each test in a folder of its own.
#include "shelf/library/own_store.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace shelf {
namespace {

namespace fs = std::filesystem;

// Drives OwnStore against real SQLite files on disk. The fixture gives a test an empty temporary
// folder and deletes it with all it holds afterwards; the database path lies one folder deeper,
// which is not there until a store is opened for changes or the test makes it. Recipes go in
// through change() and are read back through the same store or a second one opened on the same
// path. Where a state cannot be reached through the class, a test writes the file's bytes itself
// or opens its own sqlite3 connection beside the store.
class Store : public testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp writes the folder's final name over the X's, so this must be a writable array and
    // not a pointer to a literal.
    char pattern[] = "/tmp/ovencraft-store-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    folder_ = pattern;
  }
  void TearDown() override { fs::remove_all(folder_); }
  std::string path() const { return (folder_ / "mine" / "recipes.sqlite3").string(); }
  std::unique_ptr<OwnStore> opened(OwnStore::Access access = OwnStore::Access::change) {
    return OwnStore::open_at(path(), access);
  }

  fs::path folder_;
};

// The number is left at 0, so that add() gives one. The values are those a careless round trip
// would spoil: multi-byte characters, quotes, a tab and line breaks inside a text.
OwnRecipe everything_filled() {
  OwnRecipe recipe;
  recipe.name = "Grandma\u2019s Cr\u00e8me Scones \xf0\x9f\x8d\xaa";
  recipe.description = "Light, with a \"crumb\".\nA second line, and a tab\there.";
  recipe.yield = "Makes about 2 dozen";
  recipe.yield_count = 24;
  // The empty entry and the trailing line break must survive: a store that joined the ingredients
  // by newlines or dropped blank ones would fail the comparison.
  recipe.ingredients = {"2\u00bd cups flour", std::string(500, 'x'), "", "1 egg\r\n"};
  recipe.method = {{"", {"Heat the oven."}}, {"The glaze", {"Whisk.", "Pour."}}, {"Empty", {}}};
  recipe.prep_time = "PT15M";
  recipe.cook_time = "PT1H5M";
  recipe.total_time = "PT1H20M";
  recipe.categories = {"Breakfast", "Baking"};
  recipe.keywords = {"scones", "cr\u00e8me"};
  recipe.author = "May O\u2019Brien";
  recipe.source = "https://example.com/scones?x=1#top";
  recipe.added = "2026-12-31";
  recipe.extra = R"({"image":["a.jpg"],"nutrition":{"calories":"240 kcal"}})";
  return recipe;
}

TEST_F(Store, ARecipeComesBackFieldForField) {
  OwnRecipe recipe = everything_filled();
  const auto store = opened();
  // The number given is written back into the local recipe, so that the whole-object comparison
  // below covers it too.
  store->change([&] { recipe.number = store->add(recipe); });
  EXPECT_EQ(recipe.number, 1);
  // A second store reads the file while the first is still open, so what it sees was committed and
  // not merely held by the first connection.
  const auto read = opened(OwnStore::Access::read)->recipes();
  ASSERT_EQ(read.size(), 1u);
  EXPECT_EQ(read[0], recipe);
  // One left at its defaults too, dated the day it is kept.
  OwnRecipe bare;
  bare.name = "Bare";
  store->change([&] { bare.number = store->add(bare); });
  const auto both = store->recipes();
  ASSERT_EQ(both.size(), 2u);
  EXPECT_EQ(both[1].added.size(), 10u);
  // The date is taken from what was read, since the test cannot know the day; only its length, ten
  // characters as in 2026-12-31, is checked.
  bare.added = both[1].added;
  EXPECT_EQ(both[1], bare);
}

TEST_F(Store, NumbersAreGivenOnceAndStay) {
  const auto store = opened();
  OwnRecipe recipe;
  std::vector<int> numbers;
  store->change([&] {
    for (const char* name : {"A", "B", "C"}) {
      recipe.name = name;
      numbers.push_back(store->add(recipe));
    }
  });
  EXPECT_EQ(numbers, (std::vector<int>{1, 2, 3}));
  recipe.number = 2;
  recipe.name = "B, changed";
  store->change([&] { EXPECT_TRUE(store->replace(recipe)); });
  EXPECT_EQ(store->recipes()[1].name, "B, changed");
  recipe.number = 7;
  store->change([&] { EXPECT_FALSE(store->replace(recipe)); });
  // Back to 0, or the add() below would keep the recipe under 7 and not under a new number.
  recipe.number = 0;
  store->change([&] { EXPECT_EQ(store->remove(3)->name, "C"); });
  store->change([&] { EXPECT_FALSE(store->remove(3)); });
  // With 3 removed the highest number kept is 2, yet the next is 4: one more than the highest kept
  // would give 3 out a second time.
  store->change([&] { EXPECT_EQ(store->add(recipe), 4); });
  recipe.number = 10;  // as the earlier own file numbers its recipes
  store->change([&] { EXPECT_EQ(store->add(recipe), 10); });
  recipe.number = 0;
  // A number given explicitly moves the count on: after 10 comes 11, and 5 to 9 stay unused.
  store->change([&] { EXPECT_EQ(store->add(recipe), 11); });
  std::vector<int> kept;
  for (const OwnRecipe& r : store->recipes()) kept.push_back(r.number);
  EXPECT_EQ(kept, (std::vector<int>{1, 2, 4, 10, 11}));
}

// Few numbers are looked up one by one, many in a pass over the names: both
// give each kept recipe asked for once, by number, and pass over the rest.
TEST_F(Store, TheNamesOfNumbersComeByNumber) {
  const auto store = opened();
  constexpr int kKept = 10050;
  store->change([&] {
    OwnRecipe recipe;
    for (int number = 1; number <= kKept; ++number) {
      // Names out of the numbers' order, so that a pass by name is seen.
      recipe.name = "Loaf " + std::to_string(kKept - number);
      // recipe.number stays 0, so in this new store the numbers given are 1 to 10050, in step with
      // the loop. Recipe 1 is "Loaf 10049" and recipe 10050 is "Loaf 0".
      store->add(recipe);
    }
    store->remove(7);
  });
  const auto numbers_of = [](const std::vector<KeptRecipe>& names) {
    std::vector<int> numbers;
    for (const KeptRecipe& kept : names) numbers.push_back(kept.number);
    return numbers;
  };
  // Asks for a number never given (10053), a removed one (7) and 9 twice, mostly in falling order:
  // 10046 entries, for which 2, 9 and 10 to 10050 must come back.
  std::vector<int> many = {kKept + 3, 9, 7, 2};
  for (int number = kKept; number >= 10; --number) many.push_back(number);
  many.push_back(9);
  for (const std::vector<int>& asked : {std::vector<int>{9, 7, 2, kKept + 3, 9}, many}) {
    const std::vector<KeptRecipe> names = store->names_of(asked);
    std::vector<int> expected = {2, 9};
    // The short list has exactly five entries, so more than five means the long one.
    if (asked.size() > 5) {
      for (int number = 10; number <= kKept; ++number) expected.push_back(number);
    }
    EXPECT_EQ(numbers_of(names), expected);
    // The last name shows that names stay with their numbers: "Loaf 10041" for 9 in the short
    // list, "Loaf 0" for 10050 in the long one.
    EXPECT_EQ(names.back().name, "Loaf " + std::to_string(kKept - expected.back()));
  }
}

TEST_F(Store, ThatWhichThrowsInAChangeIsRolledBack) {
  const auto store = opened();
  OwnRecipe recipe;
  recipe.name = "Kept";
  recipe.ingredients = {"1 egg"};
  EXPECT_THROW(store->change([&] {
    store->add(recipe);
    throw StoreFault{"no"};
  }),
               StoreFault);
  EXPECT_TRUE(store->recipes().empty());
  store->change([&] { store->add(recipe); });
  // Number 1 also shows that the number given in the rolled-back change was given back with it.
  EXPECT_EQ(store->same_as(recipe)->number, 1);  // nothing was kept of the first
  recipe.ingredients = {"2 eggs"};
  EXPECT_FALSE(store->same_as(recipe));
}

TEST_F(Store, WhatIsNoStoreOfOursIsRefusedAndLeftAsItWas) {
  fs::create_directory(folder_ / "mine");
  struct Case {
    std::string contents, says;
  };
  // The first file lacks SQLite's header. The second has it, its length given as 16 so that the
  // closing NUL is kept, and then 4080 bytes that make no valid database, 4096 in all.
  const Case cases[] = {
      {"Grandma's scones: flour, cream.\n" + std::string(600, 'x'), "file is not a database"},
      {std::string("SQLite format 3\0", 16) + std::string(4080, '\x07'), ""},
  };
  for (const Case& c : cases) {
    // The temporary stream closes at the end of this statement, so the bytes are on file before
    // the store opens it; opening it also empties the file of the case before.
    std::ofstream(path(), std::ios::binary) << c.contents;
    for (auto access : {OwnStore::Access::read, OwnStore::Access::change}) {
      try {
        opened(access);
        ADD_FAILURE() << "opened";
      } catch (const StoreFault& fault) {
        EXPECT_TRUE(fault.line.starts_with(path() + ": ")) << fault.line;
        EXPECT_NE(fault.line.find(c.says), std::string::npos) << fault.line;
      }
    }
    std::ifstream in(path(), std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), c.contents);
  }
  // A newer schema than this program's.
  fs::remove(path());
  // Makes the database with its schema and closes it at once, as the returned store is not kept.
  opened();
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path().c_str(), &db), SQLITE_OK);
  sqlite3_exec(db, "PRAGMA user_version = 7", nullptr, nullptr, nullptr);
  // Closing the last connection moves the write-ahead log into the main file, so the bytes
  // compared below, read from that file alone, include the new version.
  sqlite3_close(db);
  const auto bytes = [&] {
    std::ifstream in(path(), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  const std::string newer = bytes();
  for (auto access : {OwnStore::Access::read, OwnStore::Access::change}) {
    try {
      opened(access);
      ADD_FAILURE() << "opened";
    } catch (const StoreFault& fault) {
      EXPECT_EQ(fault.line, path() +
                                ": was written by a newer ovencraftworks (its schema 7, this one "
                                "knows 1); it is left as it is");
    }
  }
  EXPECT_EQ(bytes(), newer);
}

// Another program's change held past the wait (30 seconds, made short here)
// leaves the store as it was; a reader does not wait for it.
TEST_F(Store, AChangeHeldTooLongByAnotherProgramIsAFault) {
  const auto store = opened();
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(path().c_str(), &other), SQLITE_OK);
  // Takes the write lock without writing anything, and holds it until the COMMIT below.
  ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  // Shortens the wait to 50 milliseconds for this connection alone; the fault's text still speaks
  // of 30 seconds.
  sqlite3_busy_timeout(store->handle(), 50);
  OwnRecipe recipe;
  try {
    // The fault comes from begin(), which change() calls outside its try block, so the lambda does
    // not run and nothing is rolled back.
    store->change([&] { store->add(recipe); });
    ADD_FAILURE() << "changed";
  } catch (const StoreFault& fault) {
    EXPECT_EQ(fault.line, path() +
                              ": another program has held it for 30 seconds; nothing was "
                              "changed, try again later");
  }
  EXPECT_TRUE(opened(OwnStore::Access::read)->recipes().empty());
  sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
  sqlite3_close(other);
  // The same store works again once the lock is released: a failed begin leaves its connection
  // usable.
  store->change([&] { store->add(recipe); });
  EXPECT_EQ(store->recipes().size(), 1u);
}

TEST_F(Store, MemoryThatRunsOutIsAFaultInOneLine) {
  const auto store = opened();
  OwnRecipe recipe;
  recipe.ingredients = {std::string(20000, 'x')};
  store->change([&] {
    for (int n = 0; n < 50; ++n) store->add(recipe);
  });
  // Leaves SQLite 10000 bytes beyond what it uses now, while the 50 recipes hold 20000 characters
  // each. The limit holds for the whole process, so the old one is kept to be put back.
  const sqlite3_int64 before = sqlite3_hard_heap_limit64(sqlite3_memory_used() + 10000);
  try {
    store->recipes();
    ADD_FAILURE() << "read with too little memory";
  } catch (const StoreFault& fault) {
    EXPECT_EQ(fault.line, path() + ": out of memory");
  }
  sqlite3_hard_heap_limit64(before);
  EXPECT_EQ(store->recipes().size(), 50u);
}

TEST_F(Store, ItIsMadeForTheUserAloneAndOnlyWhereAChangeNeedsIt) {
  // Must come before the first opening for changes, which makes the folder and the file.
  EXPECT_EQ(opened(OwnStore::Access::read), nullptr);
  EXPECT_FALSE(fs::exists(folder_ / "mine"));
  opened();
  // The mask drops the set-id and sticky bits, leaving 0700 to compare for the folder and 0600 for
  // the file.
  EXPECT_EQ(fs::status(folder_ / "mine").permissions() & fs::perms::all, fs::perms::owner_all);
  EXPECT_EQ(fs::status(path()).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_EQ(own_folder("/x", "/home/u"), "/x/ovencraftworks");
  // A relative XDG_DATA_HOME counts as unset and HOME is used instead; a relative HOME, as in the
  // last case, gives no folder.
  EXPECT_EQ(own_folder("x", "/home/u"), "/home/u/.local/share/ovencraftworks");
  EXPECT_EQ(own_folder("", "/home/u"), "/home/u/.local/share/ovencraftworks");
  EXPECT_EQ(own_folder(nullptr, "home"), std::nullopt);
}

}  // namespace
}  // namespace shelf
