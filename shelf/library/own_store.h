// Where the user's own recipes are kept and how their file is read and
// changed: $XDG_DATA_HOME/ovencraftworks/my-recipes.txt, or
// ~/.local/share/ovencraftworks/my-recipes.txt where XDG_DATA_HOME is unset,
// empty or not an absolute path. Nothing is lost: a change is made under an
// flock on my-recipes.lock beside the file (a lock on the file itself would
// stay on the old file once the new one is renamed over it), so that changes
// made at once take turns and each one starts from the last; the new file is
// written to a temporary file in the same folder, synced, and renamed over the
// old one, and the folder is synced after, so that a crash leaves the old
// file or the new one, never part of one. A file the reader refuses is never
// written over.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "shelf/library/own_file.h"

namespace shelf {

// The folder of the own file for these values of XDG_DATA_HOME and HOME
// (either may be null), or nothing when neither gives an absolute path.
std::optional<std::string> own_folder(const char* xdg_data_home, const char* home);

// The own file's path, from the environment; nothing when there is no HOME.
std::optional<std::string> own_file_path();

struct OwnFileRead {
  bool exists = false;
  catalogue::ParsedFile parsed;   // empty when it does not exist
  std::string_view contents;      // the file's bytes, mapped into memory
  std::shared_ptr<void> mapping;  // holds them
  std::string fault;              // one line: why it cannot be read, or the first rule it breaks
};

// The own file as it stands, read without the lock: it is only ever replaced
// whole. Its contents are parsed and checked unless `parse` is false.
OwnFileRead read_own_file(const std::string& path, bool parse = true);

// Changes the own file: under the lock, reads it (a missing one is an empty
// collection), lets `change` alter its text, and writes it if the change
// succeeds. `change` returns its refusal, or an empty text when it changed the
// file. Returns the one line that says why nothing was changed, or an empty
// text when the file was written.
std::string change_own_file(const std::function<std::string(OwnFileText&)>& change);

}  // namespace shelf
