// The libcurl functions the page fetch calls, as one list: the library
// interface declares and looks up each of them. Nothing else of libcurl is
// used.
#pragma once

#define OVENCRAFT_CURL_FUNCTIONS(X) \
  X(curl_global_init)               \
  X(curl_easy_init)                 \
  X(curl_easy_setopt)               \
  X(curl_easy_perform)              \
  X(curl_easy_getinfo)              \
  X(curl_easy_strerror)             \
  X(curl_easy_cleanup)
