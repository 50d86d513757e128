// Loading libcurl with dlopen: local to the fetch (RTLD_LOCAL), every symbol
// bound at once (RTLD_NOW), so that a broken library is found at loading and
// not at some later call. The outcome of the first load is kept for the
// process; a failed load is not tried again.
#include "shelf/formats/curl_library.h"

#include <dlfcn.h>

namespace shelf {

CurlLoading load_curl_library(const char* file_name) {
  void* handle = ::dlopen(file_name, RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) return std::string(::dlerror());
  auto library = std::make_unique<CurlLibrary>();
  std::string missing;
#define OVENCRAFT_CURL_LOOKUP(name)                                                  \
  library->name = reinterpret_cast<decltype(library->name)>(::dlsym(handle, #name)); \
  if (library->name == nullptr && missing.empty()) missing = #name;
  OVENCRAFT_CURL_FUNCTIONS(OVENCRAFT_CURL_LOOKUP)
#undef OVENCRAFT_CURL_LOOKUP
  if (!missing.empty()) {
    ::dlclose(handle);
    return std::string(file_name) + " has no " + missing;
  }
  if (const CURLcode code = library->curl_global_init(CURL_GLOBAL_DEFAULT); code != CURLE_OK) {
    return std::string(file_name) + " cannot be set up: " + library->curl_easy_strerror(code);
  }
  return std::unique_ptr<const CurlLibrary>(std::move(library));
}

const CurlLoading& system_curl_library() {
  static const CurlLoading loading = load_curl_library("libcurl.so.4");
  return loading;
}

}  // namespace shelf
