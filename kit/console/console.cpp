// The console's prompts, entries and key waits on top of the screen model.
#include "kit/console/console.h"

#include <cstdio>
#include <cstdlib>

#include "kit/console/entry_editor.h"
#include "kit/console/entry_reading.h"

namespace kit {

// Carries a prompt through to a finished value. Both readers loop over take_entry, which echoes
// the prompt, runs the editor and ends the row; a refused entry goes to redo_from_start and the
// prompt is written again. Text changes only the screen model until a flush or the editor shows
// it.
Console::Console(Keyboard& keyboard, Display& display, BreakHandler on_break)
    : keyboard_(keyboard), display_(display), on_break_(std::move(on_break)) {}

void Console::put_line_at(int column, std::string_view text) {
  move_to_column(column);
  put_line(text);
}

std::string Console::take_entry(std::string_view prompt) {
  // The prompt is written character by character, without the room check.
  for (char c : prompt) screen_.put_char(c);
  screen_.put_char('?');
  screen_.put_char(' ');
  const Entry entry = edit_entry(screen_, keyboard_, display_);
  if (entry.end == EntryEnd::break_key) {
    keyboard_.discard_typeahead();
    for (char c : std::string_view("*Break*")) screen_.put_char(c);
    // The editor last showed the screen before CTRL+C arrived, so without this the word would stay
    // in the model.
    flush();
    on_break_();
    std::fprintf(stderr, "console: the break handler returned\n");
    std::abort();
  }
  screen_.new_line();
  return entry.text;
}

void Console::redo_from_start(std::string_view extra_line) {
  // take_entry has already ended the entry's row, so this leaves an empty one: entry in row 1,
  // message in row 3.
  screen_.new_line();
  if (!extra_line.empty()) screen_.put_line(extra_line);
  screen_.put_line("Redo from start");
}

float Console::read_number(std::string_view prompt) {
  for (;;) {
    const NumberReading reading = read_number_entry(take_entry(prompt));
    if (reading.verdict == NumberVerdict::accepted) return reading.value;
    redo_from_start(reading.verdict == NumberVerdict::overflow ? "Overflow" : "");
  }
}

std::string Console::read_text(std::string_view prompt) {
  for (;;) {
    if (auto item = read_text_entry(take_entry(prompt))) return *item;
    redo_from_start("");
  }
}

std::string Console::read_key() {
  flush();
  if (auto key = keyboard_.poll_key()) return key->text();
  return "";
}

void Console::wait_key() {
  flush();
  keyboard_.next_key();
}

}  // namespace kit
