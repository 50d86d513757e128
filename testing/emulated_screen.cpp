// The libvterm screen behind EmulatedScreen, and the reading of its cells.
#include "testing/emulated_screen.h"

#include <vterm.h>

#include <cstdio>
#include <cstdlib>

namespace e2e {

namespace {
// Feeds terminal output to libvterm and reads the result back as cells, rows and text. Bytes go in
// through feed; while libvterm parses them it calls the hooks, which update the bell and alternate
// screen state or pass replies on. Reading goes the other way, from cell up to row, contains and
// dump, with positions from 1 turned into libvterm's from 0. A bad size or position is a mistake
// in the test itself, so it ends the process at once instead of returning an error.
[[noreturn]] void misuse(const char* what, int a, int b) {
  std::fprintf(stderr, "e2e harness: %s %d,%d\n", what, a, b);
  std::abort();
}

// The ranges follow the UTF-8 lengths of one to four bytes. U+00E9, for example, becomes 0xc3
// (0xc0 | 3) and 0xa9 (0x80 | 0x29).
void append_utf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xc0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3f));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xe0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3f));
    out += static_cast<char>(0x80 | (cp & 0x3f));
  } else {
    out += static_cast<char>(0xf0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3f));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3f));
    out += static_cast<char>(0x80 | (cp & 0x3f));
  }
}

// The default is tested first because libvterm marks it with a flag on a colour that still carries
// an RGB or palette value.
int colour_of(const VTermColor& colour, bool is_default) {
  if (is_default) return kDefaultColour;
  if (VTERM_COLOR_IS_INDEXED(&colour)) return colour.indexed.idx;
  return kRgbColour;
}
}  // namespace

struct EmulatedScreen::Hooks {
  static EmulatedScreen& self(void* user) { return *static_cast<EmulatedScreen*>(user); }

  static int bell(void* user) {
    ++self(user).bells_;
    return 1;
  }

  static int settermprop(VTermProp prop, VTermValue* value, void* user) {
    if (prop == VTERM_PROP_ALTSCREEN) {
      self(user).alt_active_ = value->boolean;
      // Unlike alt_active_, this is never cleared, so a test can still tell after the program has
      // switched back.
      if (value->boolean) self(user).alt_seen_ = true;
    }
    return 1;
  }

  static void reply(const char* bytes, size_t len, void* user) {
    if (self(user).reply_) self(user).reply_(std::string_view(bytes, len));
  }

  // The table is static because libvterm keeps the pointer it is given rather than a copy.
  static const VTermScreenCallbacks* callbacks() {
    static const VTermScreenCallbacks table = [] {
      VTermScreenCallbacks t{};
      t.settermprop = settermprop;
      t.bell = bell;
      return t;
    }();
    return &table;
  }
};

// libvterm holds this object's address for its callbacks, so the object must stay where it was
// built.
EmulatedScreen::EmulatedScreen(int rows, int cols, ReplySink reply)
    : reply_(std::move(reply)), rows_(rows), cols_(cols) {
  if (rows < 1 || cols < 1) misuse("screen size", rows, cols);
  vt_ = vterm_new(rows, cols);
  vterm_set_utf8(vt_, 1);
  vterm_output_set_callback(vt_, Hooks::reply, this);
  screen_ = vterm_obtain_screen(vt_);
  vterm_screen_set_callbacks(screen_, Hooks::callbacks(), this);
  // Without this libvterm has no alternate buffer and drops the switch, and the hook would never
  // hear of it.
  vterm_screen_enable_altscreen(screen_, 1);
  vterm_screen_reset(screen_, 1);
}

EmulatedScreen::~EmulatedScreen() {
  vterm_free(vt_);
}

void EmulatedScreen::feed(std::string_view bytes) {
  vterm_input_write(vt_, bytes.data(), bytes.size());
}

// The stored size has to change together with libvterm's, since cell and row check their arguments
// against it.
void EmulatedScreen::resize(int rows, int cols) {
  if (rows < 1 || cols < 1) misuse("screen size", rows, cols);
  rows_ = rows;
  cols_ = cols;
  vterm_set_size(vt_, rows, cols);
}

Cell EmulatedScreen::cell(int r, int c) const {
  if (r < 1 || r > rows_ || c < 1 || c > cols_) misuse("no such cell", r, c);
  VTermScreenCell raw{};
  vterm_screen_get_cell(screen_, VTermPos{r - 1, c - 1}, &raw);
  Cell out;
  uint32_t first = raw.chars[0];
  // libvterm gives 0 for an empty cell and -1 for the right half of a wide character; both read as
  // a blank. Combining marks after the first code point are left out.
  out.ch = (first == 0 || first == static_cast<uint32_t>(-1)) ? U' ' : static_cast<char32_t>(first);
  out.blink = raw.attrs.blink;
  out.bold = raw.attrs.bold;
  out.reverse = raw.attrs.reverse;
  out.fg = colour_of(raw.fg, VTERM_COLOR_IS_DEFAULT_FG(&raw.fg));
  out.bg = colour_of(raw.bg, VTERM_COLOR_IS_DEFAULT_BG(&raw.bg));
  return out;
}

std::string EmulatedScreen::row_untrimmed(int r) const {
  if (r < 1 || r > rows_) misuse("no such row", r, 0);
  std::string text;
  for (int c = 1; c <= cols_; ++c) append_utf8(text, cell(r, c).ch);
  return text;
}

std::string EmulatedScreen::row(int r) const {
  std::string text = row_untrimmed(r);
  // On a blank row the search gives npos, and npos + 1 wraps to 0, so the whole row is erased.
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

CursorPos EmulatedScreen::cursor() const {
  VTermPos pos{};
  vterm_state_get_cursorpos(vterm_obtain_state(vt_), &pos);
  return CursorPos{pos.row + 1, pos.col + 1};
}

// Rows are searched trimmed and one at a time, so text that wraps onto the next row, or ends in
// blanks at the end of a row, is not found.
bool EmulatedScreen::contains(std::string_view text) const {
  for (int r = 1; r <= rows_; ++r) {
    if (row(r).find(text) != std::string::npos) return true;
  }
  return false;
}

std::string EmulatedScreen::dump() const {
  CursorPos at = cursor();
  char line[128];
  std::snprintf(line, sizeof line, "screen %dx%d, cursor at row %d, column %d%s:\n", rows_, cols_,
                at.row, at.col, alt_active_ ? ", alternate screen" : "");
  std::string out = line;
  for (int r = 1; r <= rows_; ++r) {
    std::snprintf(line, sizeof line, "%2d|", r);
    out += line;
    out += row(r);
    out += '\n';
  }
  return out;
}

}  // namespace e2e
