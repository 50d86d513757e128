// A run of items of the recipe catalogue: a text's characters, a recipe's
// lines, a category's recipes, the categories. The compiled-in catalogue keeps
// each kind of item in one constant array (`kCompiled`) and a run as its first
// index and count in that array, so the catalogue's data holds no pointers and
// the loader has nothing in it to relocate when a program starts. A run made at
// run time (a recipe made by hand) points at its items instead. Either reads as
// a std::span.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <span>

namespace catalogue {

template <typename T, const T* kCompiled>
class Items {
 public:
  constexpr Items() = default;
  Items(std::span<const T> items) : items_(items.data()), count_(checked_count(items.size())) {}
  template <std::size_t N>
  Items(const T (&items)[N]) : Items(std::span<const T>(items)) {}
  // The `count` items from index `first` of the compiled-in array.
  static constexpr Items compiled(std::uint32_t first, std::uint32_t count) {
    Items items;
    items.first_ = first;
    items.count_ = count;
    return items;
  }

  operator std::span<const T>() const { return {data(), count_}; }

  const T* data() const { return items_ ? items_ : kCompiled + first_; }
  std::size_t size() const { return count_; }
  bool empty() const { return count_ == 0; }
  const T* begin() const { return data(); }
  const T* end() const { return data() + count_; }
  const T& operator[](std::size_t at) const { return data()[at]; }
  const T& front() const { return data()[0]; }
  const T& back() const { return data()[count_ - 1]; }

 private:
  static std::uint32_t checked_count(std::size_t count) {
    if (count > std::numeric_limits<std::uint32_t>::max()) {
      std::fprintf(stderr, "catalogue: a run of %zu items is too long\n", count);
      std::abort();
    }
    return static_cast<std::uint32_t>(count);
  }

  const T* items_ = nullptr;  // null for a run of the compiled-in array
  std::uint32_t first_ = 0;
  std::uint32_t count_ = 0;
};

}  // namespace catalogue
