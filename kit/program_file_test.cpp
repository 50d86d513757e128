// Completing a hand-over's program name and checking a program file's header.
#include "kit/program_file.h"

#include <gtest/gtest.h>

#include <cerrno>

namespace kit {
namespace {

TEST(ProgramFile, NamesAreCompletedInTheCurrentDirectory) {
  struct Case {
    const char* name;
    const char* path;
  };
  const Case cases[] = {
      {"RIDAR", "/home/baker/suite/RIDAR.EXE"},
      {"ridar", "/home/baker/suite/RIDAR.EXE"},  // small letters find the same program
      {"Quillet.exe", "/home/baker/suite/QUILLET.EXE"},
      {"TORVEN.COM", "/home/baker/suite/TORVEN.COM"},  // an extension gets no ".EXE"
      {"\\TORVEN", "/home/baker/suite/TORVEN.EXE"},    // the current directory only
  };
  for (const Case& c : cases) {
    const auto completed = complete_program_path(c.name, "/home/baker/suite");
    ASSERT_TRUE(std::holds_alternative<ProgramPath>(completed)) << c.name;
    EXPECT_EQ(std::get<ProgramPath>(completed).path, c.path);
  }
}

TEST(ProgramFile, BadNames) {
  for (const char* name : {"RID*R", "RIDAR?", ""}) {
    const auto completed = complete_program_path(name, "/tmp");
    ASSERT_TRUE(std::holds_alternative<BadProgramName>(completed)) << name;
    EXPECT_EQ(std::get<BadProgramName>(completed).message, "Bad file name");
  }
  // A deep folder is fine; only a path the system cannot take is refused.
  EXPECT_TRUE(std::holds_alternative<ProgramPath>(
      complete_program_path("RIDAR", "/" + std::string(200, 'd'))));
  EXPECT_TRUE(std::holds_alternative<BadProgramName>(
      complete_program_path("RIDAR", "/" + std::string(5000, 'd'))));
}

TEST(ProgramFile, OpenFailures) {
  EXPECT_EQ(open_failure_message(ENOENT), "File not found");
  EXPECT_EQ(open_failure_message(ENOTDIR), "File not found");
  EXPECT_EQ(open_failure_message(EACCES), "Path/File access error");
  EXPECT_EQ(open_failure_message(EMFILE), "Too many files");
}

TEST(ProgramFile, HeadersOfOtherMachinesAreRefused) {
  std::string x86(64, '\0');
  x86.replace(0, 7,
              "\x7f"
              "ELF\x02\x01\x01");
  x86[18] = 0x3e;
  std::string arm = x86;
  arm[18] = static_cast<char>(0xb7);
  EXPECT_TRUE(same_kind_of_program(x86, x86));
  EXPECT_FALSE(same_kind_of_program(arm, x86));
  EXPECT_FALSE(same_kind_of_program("#!/bin/sh\necho hello\n", x86));
  EXPECT_FALSE(same_kind_of_program("", x86));
}

}  // namespace
}  // namespace kit
