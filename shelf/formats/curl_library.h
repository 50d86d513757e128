// libcurl as the page fetch reaches it: loaded when an import first fetches
// an address, never at start, so that no other command pays for loading it
// and a machine without it still imports files. Each function is looked up
// once, when the library is loaded; a library that lacks one is not used.
#pragma once

// The calls go through pointers, which the type checks' macros would hide.
#define CURL_DISABLE_TYPECHECK
#include <curl/curl.h>

#include <memory>
#include <string>
#include <variant>

#include "shelf/formats/curl_functions.h"

namespace shelf {

struct CurlLibrary {
// A member named as the function it points to; a name cannot be parenthesised.
#define OVENCRAFT_CURL_POINTER(name) \
  decltype(&::name) name = nullptr;  // NOLINT(bugprone-macro-parentheses)
  OVENCRAFT_CURL_FUNCTIONS(OVENCRAFT_CURL_POINTER)
#undef OVENCRAFT_CURL_POINTER
};

using CurlLoading = std::variant<std::unique_ptr<const CurlLibrary>, std::string>;

// The library of that file name (found as dlopen finds it), set up with
// curl_global_init, or why it cannot be used. It stays loaded for the process.
CurlLoading load_curl_library(const char* file_name);

// libcurl.so.4, loaded at the first call only.
const CurlLoading& system_curl_library();

}  // namespace shelf
