// What the import is given to read, by the word the user typed: "-" is
// standard input, an http:// or https:// address is fetched
// (shelf/formats/web_fetch.h), and anything else is a file, read only when it
// is a regular file. A file or page larger than 32 MB is refused.
#pragma once

#include <string>
#include <string_view>

namespace shelf {

struct ImportSource {
  std::string contents;
  std::string content_type;  // the HTTP Content-Type of a page; empty for a file
  std::string source;        // the address, or the file's name; empty for standard input
  // Why it cannot be had, in words that follow its name ("cannot be read: No
  // such file or directory"); empty when it was read.
  std::string fault;
};

ImportSource read_import_source(std::string_view argument);

}  // namespace shelf
