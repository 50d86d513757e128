// Writing an export's files into a folder the user names, whole or not at
// all: a folder that cannot take them, or a file of the same name already
// there, refuses the export before anything is written; each file is written
// under a temporary name and takes its own name only when it is complete; a
// failure on the way removes what this export wrote.
#pragma once

#include <string>
#include <vector>

namespace shelf {

struct ExportFile {
  std::string name;  // the file's name in the folder, without a folder of its own
  std::string text;
};

// Writes the files into `folder`; the empty text when all were written, else
// the one-line reason nothing was left.
std::string write_export_files(const std::string& folder, const std::vector<ExportFile>& files);

}  // namespace shelf
