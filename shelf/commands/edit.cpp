// The fault lines written on top begin with a mark of their own, so that they
// are taken off again before the text is read, and the lines the reader
// counts are the lines the user sees under them.
#include "shelf/commands/edit.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <optional>

#include "kit/terminal/write_all.h"
#include "shelf/commands/editor.h"
#include "shelf/commands/output.h"
#include "shelf/formats/edit_text.h"
#include "shelf/formats/shown_text.h"

namespace shelf {

namespace {

// It begins with '#', so emptied() counts a fault line as a comment; without_faults() needs the
// whole mark, the last space included.
constexpr std::string_view kFaultMark = "# ovencraftworks: ";

// The signals that would end the program with the file still there, held
// back until it is gone.
class HeldSignals {
 public:
  // Blocked signals are not lost: one that arrives stays pending until the destructor puts back
  // the mask found here.
  HeldSignals() {
    sigset_t held;
    sigemptyset(&held);
    sigaddset(&held, SIGHUP);
    sigaddset(&held, SIGTERM);
    sigprocmask(SIG_BLOCK, &held, &before_);
  }
  ~HeldSignals() { sigprocmask(SIG_SETMASK, &before_, nullptr); }
  HeldSignals(const HeldSignals&) = delete;
  HeldSignals& operator=(const HeldSignals&) = delete;

 private:
  sigset_t before_ = {};
};

// The temporary file, removed when it goes.
class EditFile {
 public:
  explicit EditFile(int number) {
    const char* folder = std::getenv("TMPDIR");
    // An unset, empty or relative TMPDIR falls back to /tmp.
    path_ = std::string(folder && folder[0] == '/' ? folder : "/tmp") + "/ovencraftworks-mine-" +
            std::to_string(number) + "-XXXXXX.txt";
    // mkstemps creates the file and fills in the XXXXXX within path_ itself; 4 is the length of
    // ".txt", which has to stay last.
    const int fd = ::mkstemps(path_.data(), 4);
    if (fd < 0) {
      fault_ = "cannot make a file for the editor in " + path_.substr(0, path_.rfind('/')) + ": " +
               std::strerror(errno);
      // An empty path tells the destructor that there is nothing to remove; the fault is built
      // first, as it takes the folder from the path.
      path_.clear();
      return;
    }
    ::close(fd);
  }
  ~EditFile() {
    if (!path_.empty()) ::unlink(path_.c_str());
  }
  EditFile(const EditFile&) = delete;
  EditFile& operator=(const EditFile&) = delete;

  const std::string& path() const { return path_; }
  const std::string& fault() const { return fault_; }

  std::string write(std::string_view text) const {
    // Without O_TRUNC a shorter text would keep the tail of the longer one before it.
    const int fd = ::open(path_.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
    const int error = fd < 0 ? errno : kit::write_all_to(fd, text);
    if (fd >= 0) ::close(fd);
    return error == 0 ? std::string() : "cannot write " + path_ + ": " + std::strerror(error);
  }

  // The file's text, or nothing with the fault set.
  std::optional<std::string> read(std::string& fault) const {
    // Opened anew by its path, so a file that the editor put in place of the first one is read as
    // well.
    const int fd = ::open(path_.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
      fault = "cannot read " + path_ + " back: " + std::strerror(errno);
      return {};
    }
    std::string text;
    char buffer[65536];
    for (;;) {
      const ssize_t got = ::read(fd, buffer, sizeof buffer);
      if (got < 0 && errno == EINTR) continue;
      if (got < 0) fault = "cannot read " + path_ + " back: " + std::strerror(errno);
      if (got <= 0) break;
      text.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(fd);
    // The caller passes an empty fault, as one already set would discard a good text; after a read
    // error the part already read is dropped.
    if (!fault.empty()) return {};
    return text;
  }

 private:
  std::string path_;
  std::string fault_;
};

// The text without the fault lines on its top.
std::string_view without_faults(std::string_view text) {
  // Only marked lines at the very top go; the first line without the mark ends the loop, and a
  // last line without a newline is taken whole.
  while (text.starts_with(kFaultMark)) {
    const auto end = text.find('\n');
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
  }
  return text;
}

// Whether the text holds nothing but blanks and comments.
bool emptied(std::string_view text) {
  while (!text.empty()) {
    const auto end = text.find('\n');
    const std::string_view line = text.substr(0, end);
    const auto first = line.find_first_not_of(" \t\r");
    if (first != std::string_view::npos && line[first] != '#') return false;
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
  }
  return true;
}

// The text for the editor again, the fault on top.
std::string with_fault(std::string_view text, int line, std::string_view fault) {
  constexpr int kMarkLines = 2;
  const std::string where = line > 0 ? "line " + std::to_string(line + kMarkLines) + ": " : "";
  return std::string(kFaultMark) + where + shown_line(fault) + "\n" + std::string(kFaultMark) +
         "mend it and save, or leave the file as it is to change nothing\n" + std::string(text);
}

std::string name_of(const OwnRecipe& recipe) {
  return recipe.number > 0 ? "mine/" + std::to_string(recipe.number) : "the recipe";
}

int unchanged(const OwnRecipe& recipe) {
  write_out("nothing was changed: " + name_of(recipe) + " is as it was\n");
  return kDone;
}

}  // namespace

int edit_recipe(const OwnRecipe& current,
                const std::function<std::string(const OwnRecipe& changed)>& store) {
  if (::isatty(STDIN_FILENO) == 0 || ::isatty(STDOUT_FILENO) == 0) {
    return refuse(kNotFound, "edit opens your editor, and needs a terminal to do it");
  }
  // Declared before the file, so destroyed after it: the file is removed before a held signal can
  // end the program.
  const HeldSignals held;
  const EditFile file(current.number);
  if (!file.fault().empty()) return refuse(kNotFound, file.fault());
  const std::string editor = editor_setting();
  std::string handed = edit_text(current);
  for (;;) {
    if (std::string fault = file.write(handed); !fault.empty()) return refuse(kNotFound, fault);
    if (std::string fault = run_editor(editor, file.path()); !fault.empty()) {
      return refuse(kNotFound, fault + "; nothing was changed");
    }
    std::string fault;
    const std::optional<std::string> saved = file.read(fault);
    if (!saved) return refuse(kNotFound, fault);
    // In a later round this compares with the text that had the fault on top, so leaving it as it
    // is gives up the earlier edits too.
    if (*saved == handed || emptied(*saved)) return unchanged(current);
    const std::string_view text = without_faults(*saved);
    const EditRead read = read_edit_text(text, current);
    // Edits that leave the recipe equal, as in a comment, never reach the store.
    if (read.fault.empty() && read.recipe == current) return unchanged(current);
    const std::string refused = read.fault.empty() ? store(read.recipe) : read.fault;
    if (refused.empty()) break;
    // Built from the text without its old fault lines, so they don't pile up from round to round;
    // a store refusal has no line, hence the 0.
    handed = with_fault(text, read.fault.empty() ? 0 : read.line,
                        read.fault.empty() ? "it cannot be kept: " + refused : refused);
  }
  write_out("the changes to " + name_of(current) + " are kept\n");
  return kDone;
}

}  // namespace shelf
