// The number and text forms of an entry.
#include "kit/console/entry_reading.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

namespace kit {

namespace {

bool is_blank(char c) {
  return c == ' ' || c == '\t';
}
bool is_digit(char c) {
  return c >= '0' && c <= '9';
}

std::string_view trim_blanks(std::string_view s) {
  while (!s.empty() && is_blank(s.front())) s.remove_prefix(1);
  while (!s.empty() && is_blank(s.back())) s.remove_suffix(1);
  return s;
}

// &H1F or &O17: a whole number in base 16 or 8.
NumberReading read_radix_number(std::string_view s) {
  const char marker = static_cast<char>(s.size() > 1 ? (s[1] | 0x20) : 0);
  const int base = marker == 'h' ? 16 : marker == 'o' ? 8 : 0;
  if (base == 0 || s.size() < 3) return {};
  double value = 0;
  for (char c : s.substr(2)) {
    const char lower = static_cast<char>(c | 0x20);
    int digit = is_digit(c) ? c - '0' : (lower >= 'a' && lower <= 'f') ? lower - 'a' + 10 : 99;
    if (digit >= base) return {};
    value = value * base + digit;
  }
  if (value > 3.4028234663852886e38) return {NumberVerdict::overflow, 0};
  return {NumberVerdict::accepted, static_cast<float>(value)};
}

// A float holds every whole number of up to this many digits exactly.
constexpr int kExactWholeDigits = 7;

// [sign] digits, as strtof reads them (-0 too), without its code: a menu choice
// is read on every hand-over, and strtof's tables are pages a program need not touch.
float whole_number(std::string_view sign_and_digits) {
  const bool negative = sign_and_digits.front() == '-';
  if (negative || sign_and_digits.front() == '+') sign_and_digits.remove_prefix(1);
  long value = 0;
  for (char c : sign_and_digits) value = value * 10 + (c - '0');
  const float magnitude = static_cast<float>(value);
  return negative ? -magnitude : magnitude;
}

// [sign] digits [. digits] [E|D [sign] digits], at least one digit in the mantissa.
NumberReading read_decimal_number(std::string_view s) {
  std::string normal;
  std::size_t i = 0;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) normal += s[i++];
  int mantissa_digits = 0;
  while (i < s.size() && is_digit(s[i])) normal += s[i++], ++mantissa_digits;
  if (i == s.size() && mantissa_digits > 0 && mantissa_digits <= kExactWholeDigits) {
    return {NumberVerdict::accepted, whole_number(normal)};
  }
  if (i < s.size() && s[i] == '.') {
    normal += s[i++];
    while (i < s.size() && is_digit(s[i])) normal += s[i++], ++mantissa_digits;
  }
  if (mantissa_digits == 0) return {};
  if (i < s.size() && (s[i] == 'E' || s[i] == 'e' || s[i] == 'D' || s[i] == 'd')) {
    std::string exponent = "e";
    ++i;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) exponent += s[i++];
    int exponent_digits = 0;
    while (i < s.size() && is_digit(s[i])) exponent += s[i++], ++exponent_digits;
    if (exponent_digits > 0) normal += exponent;  // a bare E counts as no exponent
  }
  if (i != s.size()) return {};
  errno = 0;
  const float value = std::strtof(normal.c_str(), nullptr);
  if (errno == ERANGE && std::isinf(value)) return {NumberVerdict::overflow, 0};
  return {NumberVerdict::accepted, value};
}

}  // namespace

NumberReading read_number_entry(std::string_view entry) {
  const std::string_view s = trim_blanks(entry);
  if (s.empty()) return {NumberVerdict::accepted, 0};
  if (s.front() == '&') return read_radix_number(s);
  return read_decimal_number(s);
}

std::optional<std::string> read_text_entry(std::string_view entry) {
  std::string_view s = entry;
  while (!s.empty() && is_blank(s.front())) s.remove_prefix(1);
  if (!s.empty() && s.front() == '"') {
    s.remove_prefix(1);
    const std::size_t close = s.find('"');
    if (close == std::string_view::npos) return std::string(s);
    for (char c : s.substr(close + 1)) {
      if (!is_blank(c)) return std::nullopt;
    }
    return std::string(s.substr(0, close));
  }
  if (s.find(',') != std::string_view::npos) return std::nullopt;
  while (!s.empty() && is_blank(s.back())) s.remove_suffix(1);
  return std::string(s);
}

}  // namespace kit
