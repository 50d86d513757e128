// libcups as the CUPS sink reaches it: loaded when a print run first needs
// CUPS, never at start, so that a program that only shows screens does not
// load it and a machine without it still prints to devices and files. Each
// function is looked up once, when the library is loaded; a library that
// lacks one is not used at all.
#pragma once

#include <cups/cups.h>

#include <memory>
#include <string>
#include <variant>

#include "kit/printer/printer_cups_functions.h"

namespace kit {

struct CupsLibrary {
// A member named as the function it points to; a name cannot be parenthesised.
#define OVENCRAFT_CUPS_POINTER(name) \
  decltype(&::name) name = nullptr;  // NOLINT(bugprone-macro-parentheses)
  OVENCRAFT_CUPS_FUNCTIONS(OVENCRAFT_CUPS_POINTER)
#undef OVENCRAFT_CUPS_POINTER
};

// The library of that file name (found as dlopen finds it) with every
// function, or why it cannot be used. It stays loaded for the process.
std::variant<std::unique_ptr<const CupsLibrary>, std::string> load_cups_library(
    const char* file_name);

// libcups.so.2, loaded at the first call only; nullptr when it cannot be used.
const CupsLibrary* system_cups_library();

}  // namespace kit
