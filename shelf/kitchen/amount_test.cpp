// Amounts read as the book writes them, and written back as the book would:
// exact where the book has the fraction, the nearest one where it has not.
#include "shelf/kitchen/amount.h"

#include <gtest/gtest.h>

namespace shelf {
namespace {

TEST(Amount, ReadFromTheStartOfAnIngredient) {
  struct Case {
    std::string_view text;
    std::optional<Amount> amount;
    std::size_t length;
  };
  const Case cases[] = {
      {"2 1/4 Cups Flour", Amount(9, 4), 5},
      {"1/2 cup Butter", Amount(1, 2), 3},
      {"3 Eggs", Amount(3), 1},
      {"12", Amount(12), 2},
      {"1 1/2", Amount(3, 2), 5},
      {"2 3 Eggs", Amount(2), 1},
      {"1 3/2 cups", Amount(1), 1},
      {"1/0 cup", Amount(1), 1},
      {"1 pkg.(12 oz.)", Amount(1), 1},
      {"pinch of Salt", std::nullopt, 0},
      {"", std::nullopt, 0},
      {"1234567 cups", std::nullopt, 0},
  };
  for (const Case& c : cases) {
    const auto read = read_amount(c.text);
    ASSERT_EQ(read.has_value(), c.amount.has_value()) << c.text;
    if (!read) continue;
    EXPECT_EQ(read->amount, *c.amount) << c.text;
    EXPECT_EQ(read->length, c.length) << c.text;
  }
}

TEST(Amount, WrittenAsTheBookWritesIt) {
  struct Case {
    Amount amount;
    std::string_view written;
  };
  const Case cases[] = {
      {Amount(3), "3"},          {Amount(3, 2), "1 1/2"}, {Amount(2, 3), "2/3"},
      {Amount(3, 4), "3/4"},     {Amount(9, 8), "1 1/8"}, {Amount(14, 3), "4 2/3"},
      {Amount(1, 6), "1/8"},     {Amount(5, 12), "3/8"},  {Amount(1, 16), "1/8"},
      {Amount(1, 100), "1/8"},   {Amount(31, 32), "1"},   {Amount(7, 10), "2/3"},
      {Amount(45, 16), "2 7/8"}, {Amount(121, 40), "3"},  {Amount(24), "24"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(book_amount(c.amount), c.written)
        << c.amount.numerator() << "/" << c.amount.denominator();
    EXPECT_EQ(written_exactly(c.amount), c.amount == book_rounded(c.amount));
  }
  EXPECT_TRUE(written_exactly(Amount(7, 3)));
  EXPECT_FALSE(written_exactly(Amount(1, 6)));
}

TEST(Amount, AWholeCountIsTheNearestAndAtLeastOne) {
  const std::pair<Amount, std::int64_t> cases[] = {
      {Amount(3, 2), 2}, {Amount(5, 4), 1}, {Amount(1, 3), 1}, {Amount(7, 3), 2}, {Amount(6), 6}};
  for (const auto& [amount, whole] : cases) EXPECT_EQ(whole_count(amount), whole);
}

// Fractions over large primes: their exact sum needs more than 64 bits, so it
// is held as the nearest fraction that fits, never a wrapped one.
TEST(Amount, SumsOfFineFractionsStayRight) {
  const std::int64_t primes[] = {999983, 999979, 999961, 999959, 999953, 999931, 999917};
  Amount sum(0);
  double expected = 0;
  for (std::int64_t prime : primes) {
    sum = sum + Amount(1, prime) * Amount(48);
    expected += 48.0 / static_cast<double>(prime);
    EXPECT_GT(sum.denominator(), 0);
    EXPECT_NEAR(sum.value(), expected, 1e-12);
  }
  Amount small(0);
  double small_expected = 0;
  for (std::int64_t prime : {997, 991, 983, 977, 971, 967, 953}) {
    small = small + Amount(1, prime);
    small_expected += 1.0 / static_cast<double>(prime);
  }
  EXPECT_NEAR(small.value(), small_expected, 1e-15);
  EXPECT_EQ(sum - sum, Amount(0));
  EXPECT_NEAR((sum * Amount(12) / Amount(12)).value(), expected, 1e-12);
  EXPECT_EQ(book_amount(sum * Amount(1000)), "1/3");
  // The exact ones stay exact.
  EXPECT_EQ(Amount(1, 3) + Amount(1, 6), Amount(1, 2));
  EXPECT_EQ(Amount(-3, 4) * Amount(-4, 3), Amount(1));
}

}  // namespace
}  // namespace shelf
