// Exact fractions for scaling and adding amounts; only their writing rounds.
#include "shelf/kitchen/amount.h"

#include <cstdio>
#include <cstdlib>
#include <numeric>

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
  const std::int64_t common = std::gcd(numerator, denominator);
  numerator_ = numerator / common;
  denominator_ = denominator / common;
}

Amount operator*(Amount a, Amount b) {
  return Amount(a.numerator_ * b.numerator_, a.denominator_ * b.denominator_);
}

Amount operator+(Amount a, Amount b) {
  return Amount(a.numerator_ * b.denominator_ + b.numerator_ * a.denominator_,
                a.denominator_ * b.denominator_);
}

Amount operator-(Amount a, Amount b) {
  return a + Amount(-b.numerator_, b.denominator_);
}

Amount operator/(Amount a, Amount b) {
  return Amount(a.numerator_ * b.denominator_, a.denominator_ * b.numerator_);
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
    const std::int64_t n =
        (2 * amount.numerator() * parts + amount.denominator()) / (2 * amount.denominator());
    const Amount near = n > 0 ? Amount(n, parts) : Amount(1, 8);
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

std::int64_t whole_count(Amount amount) {
  const std::int64_t nearest =
      (2 * amount.numerator() + amount.denominator()) / (2 * amount.denominator());
  return nearest < 1 ? 1 : nearest;
}

}  // namespace shelf
