// Exact fractions for scaling and adding amounts; only their writing rounds.
// Products and sums are taken in 128 bits and reduced; a result whose parts
// still pass 64 bits (sums of fractions over many large primes) is held as
// the nearest fraction whose parts fit, its last convergent.
#include "shelf/kitchen/amount.h"

#include <cstdio>
#include <cstdlib>
#include <limits>

namespace shelf {

namespace {

// The book's parts of a whole: eighths (with halves and quarters) and thirds.
constexpr std::int64_t kBookDenominators[] = {8, 3};

std::size_t digits_at(std::string_view text, std::size_t at) {
  std::size_t end = at;
  while (end < text.size() && text[end] >= '0' && text[end] <= '9') ++end;
  return end - at;
}

std::int64_t digits_value(std::string_view digits) {
  std::int64_t value = 0;
  for (char c : digits) value = value * 10 + (c - '0');
  return value;
}

// "N" or "N/M" at `at`, with M above 0; its value and length.
std::optional<ReadAmount> number_at(std::string_view text, std::size_t at) {
  const std::size_t whole = digits_at(text, at);
  if (whole == 0 || whole > 6) return std::nullopt;
  const std::int64_t n = digits_value(text.substr(at, whole));
  if (at + whole + 1 < text.size() && text[at + whole] == '/') {
    const std::size_t below = digits_at(text, at + whole + 1);
    const std::int64_t m =
        below > 0 && below <= 6 ? digits_value(text.substr(at + whole + 1, below)) : 0;
    if (m > 0) return ReadAmount{Amount(n, m), whole + 1 + below};
  }
  return ReadAmount{Amount(n), whole};
}

Amount::Wide wide_gcd(Amount::Wide a, Amount::Wide b) {
  while (b != 0) {
    const Amount::Wide rest = a % b;
    a = b;
    b = rest;
  }
  return a == 0 ? 1 : a;
}

struct Fraction {
  Amount::Wide numerator, denominator;
};

// The last convergent of numerator/denominator (both above 0) whose parts
// are at most `most`. Its value is off by less than 1/most of the
// denominator it has, far below anything a kitchen measures.
Fraction nearest_fitting(Amount::Wide numerator, Amount::Wide denominator, Amount::Wide most) {
  Amount::Wide p0 = 0, q0 = 1, p1 = 1, q1 = 0;
  while (denominator != 0) {
    const Amount::Wide term = numerator / denominator;
    if ((p1 != 0 && term > (most - p0) / p1) || (q1 != 0 && term > (most - q0) / q1)) break;
    const Amount::Wide p2 = term * p1 + p0, q2 = term * q1 + q0;
    p0 = p1;
    q0 = q1;
    p1 = p2;
    q1 = q2;
    const Amount::Wide rest = numerator - term * denominator;
    numerator = denominator;
    denominator = rest;
  }
  if (q1 == 0) {
    std::fprintf(stderr, "shelf: an amount too large to hold\n");
    std::abort();
  }
  return {p1, q1};
}

Amount distance(Amount a, Amount b) {
  return a < b ? b - a : a - b;
}

bool is_fraction(std::string_view text, const ReadAmount& read) {
  return text.substr(0, read.length).find('/') != std::string_view::npos;
}

}  // namespace

Amount::Amount(std::int64_t numerator, std::int64_t denominator) {
  if (denominator <= 0) {
    std::fprintf(stderr, "shelf: an amount with the denominator %lld\n",
                 static_cast<long long>(denominator));
    std::abort();
  }
  *this = of(numerator, denominator);
}

Amount Amount::of(Wide numerator, Wide denominator) {
  if (denominator == 0) {
    std::fprintf(stderr, "shelf: an amount divided by nothing\n");
    std::abort();
  }
  if (denominator < 0) {
    numerator = -numerator;
    denominator = -denominator;
  }
  const Wide common = wide_gcd(numerator < 0 ? -numerator : numerator, denominator);
  numerator /= common;
  denominator /= common;
  Amount amount;
  constexpr Wide kMost = std::numeric_limits<std::int64_t>::max();
  if (numerator >= -kMost && numerator <= kMost && denominator <= kMost) {
    amount.numerator_ = static_cast<std::int64_t>(numerator);
    amount.denominator_ = static_cast<std::int64_t>(denominator);
    return amount;
  }
  const bool negative = numerator < 0;
  const auto [near_numerator, near_denominator] =
      nearest_fitting(negative ? -numerator : numerator, denominator, kMost);
  amount.numerator_ = static_cast<std::int64_t>(negative ? -near_numerator : near_numerator);
  amount.denominator_ = static_cast<std::int64_t>(near_denominator);
  return amount;
}

Amount operator*(Amount a, Amount b) {
  return Amount::of(Amount::Wide{a.numerator_} * b.numerator_,
                    Amount::Wide{a.denominator_} * b.denominator_);
}

Amount operator+(Amount a, Amount b) {
  return Amount::of(
      Amount::Wide{a.numerator_} * b.denominator_ + Amount::Wide{b.numerator_} * a.denominator_,
      Amount::Wide{a.denominator_} * b.denominator_);
}

Amount operator-(Amount a, Amount b) {
  return Amount::of(
      Amount::Wide{a.numerator_} * b.denominator_ - Amount::Wide{b.numerator_} * a.denominator_,
      Amount::Wide{a.denominator_} * b.denominator_);
}

Amount operator/(Amount a, Amount b) {
  return Amount::of(Amount::Wide{a.numerator_} * b.denominator_,
                    Amount::Wide{a.denominator_} * b.numerator_);
}

std::optional<ReadAmount> read_amount(std::string_view text) {
  const auto first = number_at(text, 0);
  if (!first || is_fraction(text, *first)) return first;
  if (first->length < text.size() && text[first->length] == ' ') {
    const std::string_view rest = text.substr(first->length + 1);
    const auto fraction = number_at(rest, 0);
    if (fraction && is_fraction(rest, *fraction) && fraction->amount < Amount(1)) {
      return ReadAmount{first->amount + fraction->amount, first->length + 1 + fraction->length};
    }
  }
  return first;
}

Amount book_rounded(Amount amount) {
  std::optional<Amount> best;
  for (std::int64_t parts : kBookDenominators) {
    // The nearest number of parts, a half up, and at least 1/8.
    const Amount near = nearest_parts(amount, parts) > 0
                            ? Amount(nearest_parts(amount, parts), parts)
                            : Amount(1, 8);
    if (!best || distance(near, amount) < distance(*best, amount)) best = near;
  }
  return *best;
}

bool written_exactly(Amount amount) {
  return book_rounded(amount) == amount;
}

std::string book_amount(Amount amount) {
  const Amount rounded = book_rounded(amount);
  const std::int64_t whole = rounded.numerator() / rounded.denominator();
  const std::int64_t part = rounded.numerator() % rounded.denominator();
  std::string text = whole > 0 ? std::to_string(whole) : "";
  if (part > 0) {
    text += (text.empty() ? "" : " ") + std::to_string(part) + "/" +
            std::to_string(rounded.denominator());
  }
  return text;
}

std::int64_t nearest_parts(Amount amount, std::int64_t parts) {
  const Amount::Wide twice = Amount::Wide{2} * amount.numerator() * parts + amount.denominator();
  const Amount::Wide below = Amount::Wide{2} * amount.denominator();
  // Floor division, so that a negative amount rounds as a positive one does.
  const Amount::Wide nearest = twice / below - (twice % below < 0 ? 1 : 0);
  return static_cast<std::int64_t>(nearest);
}

std::int64_t whole_count(Amount amount) {
  const std::int64_t nearest = nearest_parts(amount, 1);
  return nearest < 1 ? 1 : nearest;
}

}  // namespace shelf
