// The user's editor, as other programs run it: the setting of VISUAL, else
// EDITOR, else Debian's sensible-editor, run by sh so that the setting may
// hold options ("code --wait", "emacs -nw"), with the file as an argument of
// its own, on the user's terminal, waited for. While it runs, a Ctrl-C or
// Ctrl-\ is the editor's alone, as system(3) has it.
#pragma once

#include <string>

namespace shelf {

// The editor the environment names.
std::string editor_setting();

// Runs the editor on the file and waits for it to end; returns why it failed
// (it could not be started, it ended with a status other than 0, or by a
// signal), or an empty text when it ended well.
std::string run_editor(const std::string& editor, const std::string& path);

}  // namespace shelf
