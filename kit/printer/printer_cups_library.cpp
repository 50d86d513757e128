// Loading libcups with dlopen: local to the sink (RTLD_LOCAL), every symbol
// bound at once (RTLD_NOW), so that a broken library is found at loading and
// not at some later call. The outcome of the first load is kept for the
// process; a failed load is not tried again.
#include "kit/printer/printer_cups_library.h"

#include <dlfcn.h>

namespace kit {

std::variant<std::unique_ptr<const CupsLibrary>, std::string> load_cups_library(
    const char* file_name) {
  void* handle = ::dlopen(file_name, RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) return std::string(::dlerror());
  auto library = std::make_unique<CupsLibrary>();
  std::string missing;
#define OVENCRAFT_CUPS_LOOKUP(name)                                                  \
  library->name = reinterpret_cast<decltype(library->name)>(::dlsym(handle, #name)); \
  if (library->name == nullptr && missing.empty()) missing = #name;
  OVENCRAFT_CUPS_FUNCTIONS(OVENCRAFT_CUPS_LOOKUP)
#undef OVENCRAFT_CUPS_LOOKUP
  if (!missing.empty()) {
    ::dlclose(handle);
    return std::string(file_name) + " has no " + missing;
  }
  return std::unique_ptr<const CupsLibrary>(std::move(library));
}

const CupsLibrary* system_cups_library() {
  static const auto loading = load_cups_library("libcups.so.2");
  const auto* library = std::get_if<std::unique_ptr<const CupsLibrary>>(&loading);
  return library ? library->get() : nullptr;
}

}  // namespace kit
