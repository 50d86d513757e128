// Completing a hand-over's program name and checking a program file before it
// is started: spoiled copies of this very test program, and files that are none.
#include "kit/program/program_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <link.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>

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

class ProgramFileCheck : public ::testing::Test {
 protected:
  void SetUp() override {
    char folder[] = "/tmp/program-file-XXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    folder_ = folder;
    image_ = contents_of("/proc/self/exe");
    ASSERT_GT(image_.size(), 100'000u);
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }

  std::filesystem::path write(const std::string& name, const std::string& bytes) {
    const auto path = folder_ / name;
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
  }
  // The fault found in the file at `path`, opened as a hand-over opens it.
  std::optional<std::string> fault_of(const std::filesystem::path& path,
                                      std::string_view own_loader = {}) {
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return "cannot be opened: " + std::string(std::strerror(errno));
    auto fault = program_file_fault(fd, image_.substr(0, 64), own_loader);
    close(fd);
    return fault;
  }

  std::filesystem::path folder_;
  std::string image_;  // this test program, a sound program of this machine
};

TEST_F(ProgramFileCheck, ASoundProgramPasses) {
  EXPECT_EQ(fault_of(write("SOUND.EXE", image_)), std::nullopt);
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
  const auto fault = fault_of(write("MOVED.EXE", moved));
  ASSERT_TRUE(fault.has_value());
  EXPECT_NE(fault->find("/#ib64/not-here.so.2, is missing"), std::string::npos) << *fault;
  EXPECT_NE(fault_of(write("CUT.EXE", moved.substr(0, moved.size() - 1))), std::nullopt);
}

TEST_F(ProgramFileCheck, DamagedProgramsAreRefused) {
  std::string without_loader = image_;
  const std::size_t loader = loader_name_offset(image_);
  ASSERT_NE(loader, std::string::npos);
  without_loader[loader + 1] = '#';  // "/lib64/..." becomes "/#ib64/..."
  struct Case {
    const char* name;
    std::string bytes;
    const char* fault;
  };
  const Case cases[] = {
      {"first 100,000 bytes", image_.substr(0, 100'000), "is damaged"},
      {"the header alone", image_.substr(0, 64), "is damaged"},
      {"half a header", image_.substr(0, 40), "is damaged"},
      {"a loader that is not there", without_loader, "is missing"},
      {"a script", "#!/bin/sh\necho hello\n", "is not a program for this machine"},
      {"an empty file", "", "is not a program for this machine"},
  };
  for (const Case& c : cases) {
    const auto fault = fault_of(write("SPOILT.EXE", c.bytes));
    ASSERT_TRUE(fault.has_value()) << c.name;
    EXPECT_NE(fault->find(c.fault), std::string::npos) << c.name << ": " << *fault;
  }
  EXPECT_NE(fault_of(write("SPOILT.EXE", without_loader))->find("/#ib64/"), std::string::npos);
}

TEST_F(ProgramFileCheck, TheRunningProgramKnowsItsOwnHeaderAndLoader) {
  EXPECT_EQ(running_program_header(), image_.substr(0, 64));
  const std::size_t loader = loader_name_offset(image_);
  ASSERT_NE(loader, std::string::npos);
  EXPECT_EQ(running_program_loader(), std::string(image_.c_str() + loader));
}

TEST_F(ProgramFileCheck, TheRunningProgramsOwnLoaderIsNotLookedFor) {
  std::string elsewhere = image_;
  const std::size_t loader = loader_name_offset(image_);
  ASSERT_NE(loader, std::string::npos);
  elsewhere[loader + 1] = '#';
  const std::string name(elsewhere.c_str() + loader);  // "/#ib64/...", not on this machine
  const auto path = write("ELSEWHERE.EXE", elsewhere);
  EXPECT_EQ(fault_of(path, name), std::nullopt);
  EXPECT_NE(fault_of(path, name.substr(0, name.size() - 1)),
            std::nullopt);  // a name's start is not it
}

TEST_F(ProgramFileCheck, FilesThatAreNoRegularFilesAreRefusedWithoutWaiting) {
  const auto pipe = folder_ / "PIPE.EXE";
  ASSERT_EQ(mkfifo(pipe.c_str(), 0700), 0);
  const auto folder = folder_ / "FOLDER.EXE";
  std::filesystem::create_directory(folder);
  for (const auto& path : {pipe, folder}) {
    EXPECT_EQ(fault_of(path), "is not a regular file") << path;
  }
}

}  // namespace
}  // namespace kit
