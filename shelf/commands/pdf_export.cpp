// The refusals come before the typesetter starts: a name that names nothing,
// a --scale of more than one recipe, a terminal as the output, a file whose
// folder is missing.
#include "shelf/commands/pdf_export.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <nlohmann/json.hpp>

#include "shelf/commands/cookbook_refusal.h"
#include "shelf/commands/output.h"
#include "shelf/commands/own_commands.h"
#include "shelf/commands/typesetter.h"
#include "shelf/library/names.h"

namespace shelf {

namespace {

std::string folder_of(const std::string& file) {
  const std::size_t slash = file.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : file.substr(0, slash);
}

// The permissions a new file of the user's gets (mkstemp's are the owner's only).
mode_t new_file_mode() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

// The book typeset into the file: under a temporary name in its folder,
// renamed to the file once complete.
int typeset_into(const std::string& file, const std::vector<std::string>& arguments,
                 const std::string& json) {
  const std::string folder = folder_of(file);
  struct stat st {};
  if (::stat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
    return refuse(kNotFound,
                  "cannot write " + shown(file) + ": there is no folder " + shown(folder));
  }
  if (::stat(file.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) {
    return refuse(kNotFound, "cannot write " + shown(file) + ": it is a folder");
  }
  std::string temporary = folder + "/.ovencraftworks-XXXXXX";
  const int fd = ::mkstemp(temporary.data());
  if (fd < 0)
    return refuse(kNotFound, "cannot write into " + shown(folder) + ": " + std::strerror(errno));
  ::fchmod(fd, new_file_mode());
  const Typeset made = typeset(arguments, json, fd);
  const bool closed = ::close(fd) == 0;
  if (made.made && closed && ::rename(temporary.c_str(), file.c_str()) == 0) return kDone;
  const int error = errno;
  ::unlink(temporary.c_str());
  if (!made.fault.empty()) return refuse(kNotFound, made.fault);
  if (made.made)
    return refuse(kNotFound, "cannot write " + shown(file) + ": " + std::strerror(error));
  return kNotFound;  // the typesetter told why
}

}  // namespace

int export_pdf(const Library& library, const ReadWords& read,
               const std::optional<CookbookScale>& scale) {
  const std::optional<std::string_view> file = read.option("--to");
  const std::string_view paper = read.option("--paper").value_or("");
  if (file && file->empty()) return refuse_usage("--to needs a file");
  if (read.option("--paper") && paper != "a4" && paper != "letter") {
    return refuse_usage("the paper is a4 or letter, not " + shown(paper));
  }
  const std::vector<std::string_view>& names = read.operands;
  if (scale && (names.size() != 1 || category_named(names[0]))) {
    return refuse_usage("--scale scales one recipe, not a category or several");
  }
  if (!file && ::isatty(STDOUT_FILENO)) {
    return refuse_usage("a PDF is not for the terminal: name a file with --to FILE");
  }
  const NamedCookbook named = cookbook_named(library, names, scale);
  if (named.fault) return refuse_cookbook_fault(*named.fault);
  const std::string json = cookbook_json(named.book).dump();
  std::vector<std::string> arguments;
  if (!paper.empty()) arguments.push_back("--paper=" + std::string(paper));
  if (file) return typeset_into(std::string(*file), arguments, json);
  const Typeset made = typeset(arguments, json, STDOUT_FILENO);
  if (made.reader_gone) end_as_the_reader_went();
  if (!made.fault.empty()) return refuse(kNotFound, made.fault);
  return made.made ? kDone : kNotFound;
}

}  // namespace shelf
