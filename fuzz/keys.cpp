// Bytes as a terminal sends them, typed at an entry: the key decoder turns them
// into keys, once as one burst and once with a pause after every byte (a slow
// typist or link), and the entry editor takes the keys, entry after entry, from
// the end of a prompt and from a prompt that fills its row. The keys must be
// well formed and every entry must stand on the screen behind the cursor.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "fuzz/require.h"
#include "kit/console/entry_editor.h"
#include "kit/console/key_decoder.h"
#include "testing/fake_terminal.h"

namespace {

using fuzz::require;
using kit::Key;

void check_key(const Key& key) {
  switch (key.kind) {
    case Key::Kind::character:
      require(key.code > 0 && key.code < 0x7F, "a character key is ASCII, DEL is BACKSPACE");
      return;
    case Key::Kind::extended:
      require(key.code >= kit::scan::shift_tab && key.code <= 140, "a known scan code");
      return;
    case Key::Kind::unshowable:
      require(key.code == 0 || key.code >= 0x80, "an unshowable key is a byte 0 or not ASCII");
      return;
  }
  require(false, "a key of a known kind");
}

std::vector<Key> decode(std::string_view bytes, bool pause_after_each) {
  kit::KeyDecoder decoder;
  std::vector<Key> keys;
  for (unsigned char byte : bytes) {
    decoder.feed(byte);
    if (pause_after_each && decoder.wait_needed() != kit::KeyDecoder::Wait::none) decoder.timeout();
    while (auto key = decoder.take()) keys.push_back(*key);
  }
  decoder.timeout();
  require(decoder.wait_needed() == kit::KeyDecoder::Wait::none, "a pause settles everything");
  while (auto key = decoder.take()) keys.push_back(*key);
  require(keys.size() <= bytes.size(), "every key takes a byte at least");
  for (const Key& key : keys) check_key(key);
  return keys;
}

// The offset in the text window of the cell the cursor stands at (column 81
// stands for the cell after the row's last).
int cursor_offset(const kit::Screen& screen) {
  if (screen.cursor_column() == kit::kScreenColumns + 1)
    return screen.cursor_row() * kit::kScreenColumns;
  return (screen.cursor_row() - 1) * kit::kScreenColumns + screen.cursor_column() - 1;
}

void check_entry(const kit::Screen& screen, const kit::Entry& entry) {
  require(entry.text.size() <= kit::kLongestEntry, "an entry holds at most 255 characters");
  require(screen.cursor_row() >= 1 && screen.cursor_row() <= kit::kWindowRows &&
              screen.cursor_column() >= 1 && screen.cursor_column() <= kit::kScreenColumns + 1,
          "the cursor stays in the text window");
  const int start = cursor_offset(screen) - static_cast<int>(entry.text.size());
  require(start >= 0, "the entry starts on the screen");
  for (std::size_t i = 0; i < entry.text.size(); ++i) {
    const char c = entry.text[i];
    require(c >= 32 && c <= 126, "an entry holds printable characters");
    const int offset = start + static_cast<int>(i);
    require(screen.cell(offset / kit::kScreenColumns + 1, offset % kit::kScreenColumns + 1).ch == c,
            "the entry's echo stands behind the cursor");
  }
  for (int column = 1; column <= kit::kScreenColumns; ++column)
    require(screen.cell(kit::kScreenRows, column) == kit::Cell{}, "row 25 is never touched");
}

// Takes entries until the keys are used up, each after a "? " prompt whose
// text before it is `prompt_text`, on a screen whose cursor starts on row 24.
void edit_entries(const std::vector<Key>& keys, std::string_view prompt_text) {
  kit::FakeKeyboard keyboard;
  for (const Key& key : keys) keyboard.press(key);
  keyboard.press(Key::character(kit::chars::enter));
  kit::FakeDisplay display;
  kit::Screen screen;
  screen.set_cursor(kit::kWindowRows, 1);
  while (keyboard.waiting() > 0) {
    for (char c : prompt_text) screen.put_char(c);
    screen.put_char('?');
    screen.put_char(' ');
    const kit::Entry entry = kit::edit_entry(screen, keyboard, display);
    check_entry(screen, entry);
    screen.new_line();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  // With "? " it ends at column 80.
  constexpr std::string_view row_filling_prompt =
      "Type the number of the recipe you want to see, then press ENTER to see it now.";
  static_assert(row_filling_prompt.size() == kit::kScreenColumns - 2);
  for (bool pause_after_each : {false, true}) {
    const std::vector<Key> keys = decode(bytes, pause_after_each);
    edit_entries(keys, "");
    edit_entries(keys, row_filling_prompt);
  }
  return 0;
}
