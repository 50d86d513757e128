// Writing an export's files into a folder the user names, whole or not at
// all: a missing folder is made (the folders above it are not); a folder that
// cannot take them, or a file of the same name already there (unless the
// export is to replace those), refuses the export before anything is
// written; each file is written under a temporary name and takes its own name
// only when all are complete; a failure on the way removes what this export
// wrote, and the folder it made.
#pragma once

#include <string>
#include <vector>

namespace shelf {

struct ExportFile {
  std::string name;  // the file's name in the folder, without a folder of its own
  std::string text;
};

// What becomes of a file already there under the name of one of the export's:
// the export is refused, or the file is replaced (a plain file only; nothing
// else in the folder is touched).
enum class ExistingFiles { refused, replaced };

// Writes the files into `folder`; the empty text when all were written, else
// the one-line reason nothing was left.
std::string write_export_files(const std::string& folder, const std::vector<ExportFile>& files,
                               ExistingFiles existing = ExistingFiles::refused);

}  // namespace shelf
