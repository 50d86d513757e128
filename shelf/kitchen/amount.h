// Amounts as the book writes them: a whole number, a fraction ("3/4"), or a
// whole number and a fraction ("1 1/2"), held exactly as a fraction. Written
// back, an amount is the nearest the book would write: a whole number with
// halves, thirds, quarters or eighths, never less than 1/8.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace shelf {

class Amount {
 public:
  constexpr Amount() = default;
  // numerator/denominator; the denominator is above 0.
  Amount(std::int64_t numerator, std::int64_t denominator = 1);

  std::int64_t numerator() const { return numerator_; }
  std::int64_t denominator() const { return denominator_; }
  double value() const {
    return static_cast<double>(numerator_) / static_cast<double>(denominator_);
  }

  // The exact fraction, or where its parts pass 64 bits the nearest that fits.
  using Wide = __int128;
  static Amount of(Wide numerator, Wide denominator);

  friend Amount operator*(Amount a, Amount b);
  friend Amount operator+(Amount a, Amount b);
  friend Amount operator-(Amount a, Amount b);
  friend Amount operator/(Amount a, Amount b);
  friend bool operator==(Amount a, Amount b) = default;
  friend auto operator<=>(Amount a, Amount b) {
    return static_cast<__int128>(a.numerator_) * b.denominator_ <=>
           static_cast<__int128>(b.numerator_) * a.denominator_;
  }

 private:
  std::int64_t numerator_ = 0;
  std::int64_t denominator_ = 1;
};

// The amount that `text` begins with, and how many of its characters it takes
// ("2 1/4 Cups" takes 5); nothing when it begins with none. A whole number
// followed by a blank and a fraction is one amount.
struct ReadAmount {
  Amount amount;
  std::size_t length = 0;
};
std::optional<ReadAmount> read_amount(std::string_view text);

// The amount the book would write nearest to `amount`: "1 1/2", "2/3", "3".
std::string book_amount(Amount amount);

// The amount rounded as the book writes it, exactly: what book_amount writes.
Amount book_rounded(Amount amount);

// Whether the book writes the amount exactly (a whole number with halves,
// thirds, quarters or eighths).
bool written_exactly(Amount amount);

// The nearest whole number of 1/parts in the amount, a half up.
std::int64_t nearest_parts(Amount amount, std::int64_t parts);

// The whole number nearest to the amount, a half up, and never below 1.
std::int64_t whole_count(Amount amount);

}  // namespace shelf
