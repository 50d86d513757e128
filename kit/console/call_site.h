// Where a kit operation was called from: the file, line and column the
// compiler fills into a default argument. The fatal error screen shows it as
// an address. (std::source_location does the same, but clang 14 cannot
// compile it with Debian 12's C++ library.)
#pragma once

namespace kit {

// g++ 12 gives no column; the address then tells calls apart by file and line.
#if defined(__has_builtin) && __has_builtin(__builtin_COLUMN)
#define OVENCRAFT_CALL_COLUMN __builtin_COLUMN()
#else
#define OVENCRAFT_CALL_COLUMN 0u
#endif

struct CallSite {
  const char* file = "";
  unsigned line = 0;
  unsigned column = 0;

  // The call site of the function whose default argument this is.
  static constexpr CallSite current(const char* file = __builtin_FILE(),
                                    unsigned line = __builtin_LINE(),
                                    unsigned column = OVENCRAFT_CALL_COLUMN) {
    return {file, line, column};
  }
};

}  // namespace kit
