// Completing a hand-over's program name, checking a program file before it is
// started, and the words for what the real exec refuses: spoilt copies of this
// very test program, and files that are none.
#include "kit/program/program_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <link.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>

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

std::string contents_of(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), {});
}

// Where the loader's name stands in a program image.
std::size_t loader_name_offset(const std::string& image) {
  ElfW(Ehdr) elf;
  std::memcpy(&elf, image.data(), sizeof elf);
  for (std::size_t i = 0; i < elf.e_phnum; ++i) {
    ElfW(Phdr) segment;
    std::memcpy(&segment, image.data() + elf.e_phoff + i * sizeof segment, sizeof segment);
    if (segment.p_type == PT_INTERP) return segment.p_offset;
  }
  return std::string::npos;
}

// The errno of a real exec of the file in a child process; 0 if it started.
int exec_error(const std::filesystem::path& path) {
  const pid_t child = fork();
  if (child == 0) {
    char* const arguments[] = {const_cast<char*>(path.c_str()), nullptr};
    char* const environment[] = {nullptr};
    execve(path.c_str(), arguments, environment);
    _exit(errno);
  }
  int status = 0;
  waitpid(child, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 0;
}

// Spoilt copies of this very test program, and files that are none, in a
// folder of their own.
class ProgramFileCheck : public ::testing::Test {
 protected:
  void SetUp() override {
    char folder[] = "/tmp/program-file-XXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    folder_ = folder;
    image_ = contents_of("/proc/self/exe");
    ASSERT_GT(image_.size(), 100'000u);
    loader_ = loader_name_offset(image_);
    ASSERT_NE(loader_, std::string::npos);
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }

  // A program file that may be run.
  std::filesystem::path write(const std::string& name, const std::string& bytes) {
    auto path = folder_ / name;
    std::ofstream(path, std::ios::binary) << bytes;
    std::filesystem::permissions(path, std::filesystem::perms::owner_all);
    return path;
  }
  // What a hand-over says of the file at `path`: the check's fault, else the
  // words for the real exec's refusal; "started" when the exec took it.
  std::string said_of(const std::filesystem::path& path) {
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return "cannot be opened: " + std::string(std::strerror(errno));
    std::string said;
    if (const auto fault = program_file_fault(fd, image_.substr(0, 64))) {
      said = *fault;
    } else {
      const int error = exec_error(path);
      said = error == 0 ? "started" : exec_failure(error, fd);
    }
    close(fd);
    return said;
  }
  // This test program with its loader's name spoilt: "/lib64/..." becomes "/#ib64/...".
  std::string without_its_loader() const {
    std::string spoilt = image_;
    spoilt[loader_ + 1] = '#';
    return spoilt;
  }
  // This test program with a shorter loader's name written over its own, the rest byte 0s.
  std::string with_shorter_loader(const std::string& name) const {
    std::string spoilt = image_;
    const std::size_t length = std::strlen(spoilt.c_str() + loader_);
    spoilt.replace(loader_, length, name + std::string(length - name.size(), '\0'));
    return spoilt;
  }
  std::string for_another_machine() const {
    std::string spoilt = image_;
    const std::uint16_t machine =
        spoilt[18] == static_cast<char>(EM_X86_64) ? EM_AARCH64 : EM_X86_64;
    std::memcpy(spoilt.data() + 18, &machine, sizeof machine);
    return spoilt;
  }

  std::filesystem::path folder_;
  std::string image_;  // this test program, a sound program of this machine
  std::size_t loader_ = 0;
};

TEST_F(ProgramFileCheck, ASoundProgramPasses) {
  const int fd = open(write("SOUND.EXE", image_).c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_GE(fd, 0);
  EXPECT_EQ(program_file_fault(fd, image_.substr(0, 64)), std::nullopt);
  close(fd);
}

TEST_F(ProgramFileCheck, WhatCannotStartIsToldInTheUsersWords) {
  const std::string missing_loader(without_its_loader().c_str() + loader_);
  const std::string cut_short = "is damaged: it is shorter than the program it holds";
  const std::string not_a_program = "is not a program for this machine";
  struct Case {
    const char* name;
    std::function<std::filesystem::path()> make;
    std::string said;
  };
  const auto file = [&](const char* bytes) { return [&, bytes] { return write("X.EXE", bytes); }; };
  const Case cases[] = {
      {"cut short", [&] { return write("X.EXE", image_.substr(0, 100'000)); }, cut_short},
      {"the header alone", [&] { return write("X.EXE", image_.substr(0, 64)); }, cut_short},
      {"half a header", [&] { return write("X.EXE", image_.substr(0, 40)); }, cut_short},
      {"a script", file("#!/bin/sh\necho hello\n"), not_a_program},
      {"an empty file", file(""), not_a_program},
      {"text", file("hello\n"), not_a_program},
      {"another machine's program", [&] { return write("X.EXE", for_another_machine()); },
       not_a_program},
      {"a loader that is not there", [&] { return write("X.EXE", without_its_loader()); },
       "cannot start: the loader it needs, " + missing_loader + ", is missing"},
      {"a shorter loader's name written over it",
       [&] { return write("X.EXE", with_shorter_loader("/#ib64/gone.so")); },
       "cannot start: the loader it needs, /#ib64/gone.so, is missing"},
      {"a program without leave to run",
       [&] {
         auto path = write("X.EXE", image_);
         std::filesystem::permissions(path, std::filesystem::perms::owner_read);
         return path;
       },
       "could not be started: Permission denied"},
      {"a named pipe",
       [&] {
         auto path = folder_ / "PIPE.EXE";
         mkfifo(path.c_str(), 0700);
         return path;
       },
       "is not a regular file"},
      {"a folder",
       [&] {
         auto path = folder_ / "FOLDER.EXE";
         std::filesystem::create_directory(path);
         return path;
       },
       "is not a regular file"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(said_of(c.make()), c.said) << c.name;
  }
}

// Program headers and a loader's name far from the file's start are read where they stand.
TEST_F(ProgramFileCheck, PartsFarFromTheStartAreFound) {
  ElfW(Ehdr) elf;
  std::memcpy(&elf, image_.data(), sizeof elf);
  std::string table = image_.substr(elf.e_phoff, std::size_t{elf.e_phnum} * sizeof(ElfW(Phdr)));
  std::string moved = image_;
  const std::size_t loader_name = moved.size();
  moved += "/#ib64/not-here.so.2";
  moved += '\0';
  for (std::size_t i = 0; i < elf.e_phnum; ++i) {
    ElfW(Phdr) segment;
    std::memcpy(&segment, table.data() + i * sizeof segment, sizeof segment);
    if (segment.p_type != PT_INTERP) continue;
    segment.p_offset = loader_name;
    segment.p_filesz = moved.size() - loader_name;
    std::memcpy(table.data() + i * sizeof segment, &segment, sizeof segment);
  }
  elf.e_phoff = moved.size();
  std::memcpy(moved.data(), &elf, sizeof elf);
  moved += table;
  EXPECT_EQ(said_of(write("MOVED.EXE", moved)),
            "cannot start: the loader it needs, /#ib64/not-here.so.2, is missing");
  EXPECT_EQ(said_of(write("CUT.EXE", moved.substr(0, moved.size() - 1))),
            "is damaged: it is shorter than the program it holds");
}

TEST_F(ProgramFileCheck, TheRunningProgramKnowsItsOwnHeader) {
  EXPECT_EQ(running_program_header(), image_.substr(0, 64));
}

}  // namespace
}  // namespace kit
