// One easy handle a fetch. The size limit is told to libcurl, which refuses
// a page whose declared length is over it, and kept by the write callback,
// which stops the transfer once the bytes that came are over it. A status of
// 400 or more is a fault, whatever the body.
#include "shelf/formats/web_fetch.h"

#include <cstdlib>
#include <memory>

#include "shelf/formats/page_encoding.h"

namespace shelf {

namespace {

// A fetch checks the address, takes the loaded libcurl, configures a handle and runs it, then
// turns the outcome into either a page or a line of words. This struct is the state shared with
// libcurl: the write callback gets its address, fills the body and raises the flag when the limit
// is passed. The flag is read before libcurl's own result, and the HTTP status only after a
// transfer that succeeded.
struct Transfer {
  std::string body;
  std::size_t largest = 0;
  bool too_large = false;
};

std::size_t keep_bytes(char* bytes, std::size_t size, std::size_t count, void* transfer_pointer) {
  auto& transfer = *static_cast<Transfer*>(transfer_pointer);
  const std::size_t length = size * count;
  // Tested before appending, so the body never grows beyond the limit; a page of exactly that size
  // is still accepted.
  if (transfer.body.size() + length > transfer.largest) {
    transfer.too_large = true;
    return 0;  // libcurl ends the transfer
  }
  transfer.body.append(bytes, length);
  return length;
}

std::string megabytes(std::size_t bytes) {
  // Whole units of 1,048,576 bytes, rounded down: 33,554,432 >> 20 gives "32 MB".
  return std::to_string(bytes >> 20) + " MB";
}

// What a failed transfer means to the user.
std::string fault_of(CURLcode code, std::string detail, const FetchLimits& limits) {
  // libcurl's words may hold what a server sent, such as an address it sent on to.
  for (char& c : detail) {
    // The cast keeps bytes of 0x80 and more, as in UTF-8 text, from comparing as negative and
    // being replaced. Line breaks do become question marks, which keeps the fault on one line.
    if (static_cast<unsigned char>(c) < ' ' || c == 0x7F) c = '?';
  }
  const std::string details = detail.empty() ? "" : " (" + detail + ")";
  switch (code) {
    case CURLE_COULDNT_RESOLVE_HOST:
      return "there is no such host" + details;
    case CURLE_COULDNT_RESOLVE_PROXY:
      return "the proxy cannot be found" + details;
    case CURLE_COULDNT_CONNECT:
      return "the server refused the connection or cannot be reached" + details;
    case CURLE_OPERATION_TIMEDOUT:
      return "the server did not answer in time (" + std::to_string(limits.connect_seconds) +
             " seconds to connect, " + std::to_string(limits.total_seconds) + " in all)";
    case CURLE_FILESIZE_EXCEEDED:
      return "the page is larger than " + megabytes(limits.largest);
    case CURLE_PEER_FAILED_VERIFICATION:
      return "the server's TLS certificate is not trusted" + details;
    case CURLE_SSL_CACERT_BADFILE:
      return "the trusted certificates cannot be read" + details;
    case CURLE_SSL_CONNECT_ERROR:
      return "the secure connection failed" + details;
    case CURLE_UNSUPPORTED_PROTOCOL:
      return "it sends on to an address that is not http or https";
    case CURLE_TOO_MANY_REDIRECTS:
      return "it sends on to other addresses too many times";
    default:
      return detail.empty() ? "libcurl's error " + std::to_string(code) : detail;
  }
}

// Sets what the fetch allows; returns false where libcurl refuses a setting.
bool set_up(const CurlLibrary& curl, CURL* handle, const std::string& address, Transfer& transfer,
            const FetchLimits& limits, char* detail) {
  // The setter is variadic, so each value must already have the type libcurl expects: long for
  // plain numbers, hence 1L and 10L, and curl_off_t for the size.
  const auto set = [&](CURLoption option, auto value) {
    return curl.curl_easy_setopt(handle, option, value) == CURLE_OK;
  };
  // A variable that is set but empty counts as not set.
  const char* ca_file = std::getenv(kCaFileVariable);
  // The chain stops at the first setting refused. libcurl copies the strings but keeps the bare
  // pointers to the error buffer and the transfer, so both must live until the transfer is over.
  return set(CURLOPT_PROTOCOLS_STR, "http,https") &&
         set(CURLOPT_REDIR_PROTOCOLS_STR, "http,https") && set(CURLOPT_URL, address.c_str()) &&
         set(CURLOPT_ERRORBUFFER, detail) && set(CURLOPT_NOSIGNAL, 1L) &&
         set(CURLOPT_FOLLOWLOCATION, 1L) && set(CURLOPT_MAXREDIRS, 10L) &&
         set(CURLOPT_USERAGENT, "ovencraftworks/" OVENCRAFT_VERSION " (recipe import)") &&
         set(CURLOPT_ACCEPT_ENCODING, "") && set(CURLOPT_CONNECTTIMEOUT, limits.connect_seconds) &&
         set(CURLOPT_TIMEOUT, limits.total_seconds) &&
         set(CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limits.largest)) &&
         set(CURLOPT_WRITEFUNCTION, &keep_bytes) && set(CURLOPT_WRITEDATA, &transfer) &&
         (ca_file == nullptr || ca_file[0] == '\0' || set(CURLOPT_CAINFO, ca_file));
}

}  // namespace

bool is_fetched_address(std::string_view text) {
  const auto scheme = ascii_lowered(text.substr(0, 8));
  return scheme.starts_with("http://") || scheme.starts_with("https://");
}

FetchedPage fetch_page(std::string_view address, const CurlLoading& curl_loading,
                       const FetchLimits& limits) {
  if (!is_fetched_address(address)) return {{}, {}, "only http and https addresses are fetched"};
  // The variant holds either the library or the reason it could not be loaded, and that reason
  // ends the fault.
  const auto* loaded = std::get_if<std::unique_ptr<const CurlLibrary>>(&curl_loading);
  if (loaded == nullptr) {
    return {{}, {}, "fetching needs libcurl: " + std::get<std::string>(curl_loading)};
  }
  const CurlLibrary& curl = **loaded;
  // The deleter is the cleanup function of the loaded library, so the handle is released on every
  // return below.
  const std::unique_ptr<CURL, decltype(curl.curl_easy_cleanup)> handle(curl.curl_easy_init(),
                                                                       curl.curl_easy_cleanup);
  if (!handle) return {{}, {}, "libcurl cannot start a transfer"};
  Transfer transfer{{}, limits.largest, false};
  char detail[CURL_ERROR_SIZE] = {};
  if (!set_up(curl, handle.get(), std::string(address), transfer, limits, detail)) {
    return {{}, {}, "this libcurl lacks a setting the fetch needs"};
  }
  const CURLcode code = curl.curl_easy_perform(handle.get());
  // Stopping in the callback makes libcurl report a write error, so this test has to come before
  // the one on the code.
  if (transfer.too_large) return {{}, {}, "the page is larger than " + megabytes(limits.largest)};
  if (code != CURLE_OK) return {{}, {}, fault_of(code, detail, limits)};
  long status = 0;
  curl.curl_easy_getinfo(handle.get(), CURLINFO_RESPONSE_CODE, &status);
  if (status >= 400)
    return {{}, {}, "the server answered with HTTP status " + std::to_string(status)};
  const char* content_type = nullptr;
  // The pointer belongs to the handle and stays null when the server named no type; the text is
  // copied into the result before the handle is released.
  curl.curl_easy_getinfo(handle.get(), CURLINFO_CONTENT_TYPE, &content_type);
  return {std::move(transfer.body), content_type ? content_type : "", {}};
}

}  // namespace shelf
