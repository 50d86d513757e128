// A web page fetched for the import, with libcurl (shelf/formats/curl_library.h):
// http and https only, redirects followed only to http and https addresses,
// a User-Agent that names the program and its version, a time limit to
// connect and one for the whole fetch, and a limit to the page's size that
// holds as its bytes arrive. The certificates of https servers are checked
// against the system's, or against the file that OVENCRAFT_CA_FILE names.
// Each way a fetch fails is one line of words.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "shelf/formats/curl_library.h"

namespace shelf {

// The setting that names a file of certificates to trust instead of the system's.
inline constexpr const char* kCaFileVariable = "OVENCRAFT_CA_FILE";

// The largest file or page the import reads.
inline constexpr std::size_t kLargestPage = std::size_t{32} << 20;

struct FetchLimits {
  long connect_seconds = 15;
  long total_seconds = 60;
  std::size_t largest = kLargestPage;
};

struct FetchedPage {
  std::string body;
  std::string content_type;  // as the server gave it, or empty
  std::string
      fault;  // why it cannot be fetched, in words ("there is no such host"); empty when it was
};

// Whether the text is an address the fetch takes: http:// or https://, in any case.
bool is_fetched_address(std::string_view text);

FetchedPage fetch_page(std::string_view address, const CurlLoading& curl = system_curl_library(),
                       const FetchLimits& limits = {});

}  // namespace shelf
