#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "KvFiles.h"

#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>
#endif

#include "Printable.h"
#include "TestFiles.h"

using namespace std::string_literals;
using Lines = std::vector<std::string>;

namespace {

TEST(SplitTextLines, LineEnds) {
  const std::string bigLine(1 << 20, 'p');
  struct Case {
    std::string bytes;
    Lines lines;
  };
  const Case cases[] = {
      {"", {}},
      {"a", {"a"}},
      {"a\r\nb\r\n", {"a", "b"}},
      {"a\rb", {"a", "b"}},
      {"a\r\n\r\nb", {"a", "", "b"}},
      {"\r\n", {""}},
      {"\r\r", {"", ""}},
      // A line feed not right after a carriage return is an ordinary character.
      {"a\nb\r\n", {"a\nb"}},
      {"a\n", {"a\n"}},
      {"a\r\n\n", {"a", "\n"}},
      {"a\n\rb", {"a\n", "b"}},
      {"k=1\nj=2\n", {"k=1\nj=2\n"}},
      // Ctrl+Z ends the text.
      {"a\r\n\x1A"
       "b\r\n",
       {"a"}},
      {"a\x1A", {"a"}},
      {"\x1A"
       "abc",
       {}},
      {"a\0b\r\n"s, {"a\0b"s}},
      {bigLine + "\r\nx", {bigLine, "x"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Printable(c.bytes));
    EXPECT_EQ(SplitTextLines(c.bytes), c.lines);
  }
}

TEST(ReadTextLines, ReadsRegularFilesOnly) {
  TempFolder folder;
  WriteBytes(folder.Path("page.html"), "a\r\nb\nc\r\n\x1A junk");
  WriteBytes(folder.Path("empty.txt"), "");
  std::filesystem::create_directory(folder.Path("folder"));

  Lines lines{"old"};
  EXPECT_TRUE(ReadTextLines(folder.Path("page.html"), lines));
  EXPECT_EQ(lines, (Lines{"a", "b\nc"}));

  lines = {"old"};
  EXPECT_TRUE(ReadTextLines(folder.Path("empty.txt"), lines));
  EXPECT_TRUE(lines.empty());

  const std::string bad[] = {folder.Path("missing.html"), folder.Path("folder"), "",
                             folder.Path("page.html") + "/below"};
  for (const std::string& name : bad) {
    SCOPED_TRACE(name);
    lines = {"old"};
    EXPECT_FALSE(ReadTextLines(name, lines));
    EXPECT_TRUE(lines.empty());
  }
}

#ifndef _WIN32
TEST(ReadTextLines, UnreadableFile) {
  if (geteuid() == 0) GTEST_SKIP() << "root reads any file; the folder case covers unreadable names";
  TempFolder folder;
  const std::string name = folder.Path("secret.ini");
  WriteBytes(name, "[S]\r\nk=v\r\n");
  ASSERT_EQ(chmod(name.c_str(), 0), 0);
  Lines lines{"old"};
  EXPECT_FALSE(ReadTextLines(name, lines));
  EXPECT_TRUE(lines.empty());
}
#endif

TEST(WriteTextLines, WritesCrLfAndReplacesWhole) {
  TempFolder folder;
  const std::string name = folder.Path("out.tsv");
  WriteBytes(name, "old contents that are longer than the new ones\r\n");
  ASSERT_TRUE(WriteTextLines(name, {"a\tb", "", "c"}));
  EXPECT_EQ(ReadBytes(name), "a\tb\r\n\r\nc\r\n");
  ASSERT_TRUE(WriteTextLines(name, {}));
  EXPECT_EQ(ReadBytes(name), "");
  ASSERT_TRUE(WriteTextLines(name, {"x\0y"s}));
  EXPECT_EQ(ReadBytes(name), "x\0y\r\n"s);
  EXPECT_EQ(folder.Names(), (Lines{"out.tsv"}));
}

#ifndef _WIN32
TEST(WriteTextLines, KeepsThePermissionsOfTheOldFile) {
  TempFolder folder;
  const std::string name = folder.Path("private.ini");
  WriteBytes(name, "x\r\n");
  ASSERT_EQ(chmod(name.c_str(), 0600), 0);
  ASSERT_TRUE(WriteTextLines(name, {"y"}));
  struct stat info {};
  ASSERT_EQ(stat(name.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);
}
#endif

TEST(WriteTextLines, FailureLeavesNothingBehind) {
  TempFolder folder;
  WriteBytes(folder.Path("regular"), "keep\r\n");
  std::filesystem::create_directory(folder.Path("folder"));
  WriteBytes(folder.Path("folder/inside"), "keep too\r\n");
  const std::string bad[] = {
      folder.Path("missing/out.txt"),  // the folder does not exist (and is not made)
      folder.Path("regular/out.txt"),  // a file where a folder should be
      folder.Path("folder"),           // the name is a folder: it cannot be replaced
      "",
  };
  for (const std::string& name : bad) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(WriteTextLines(name, {"new"}));
  }
  EXPECT_EQ(folder.Names(), (Lines{"folder", "regular"}));
  EXPECT_EQ(ReadBytes(folder.Path("regular")), "keep\r\n");
  EXPECT_EQ(ReadBytes(folder.Path("folder/inside")), "keep too\r\n");
}

TEST(FileExists, AnythingButAFolder) {
  TempFolder folder;
  WriteBytes(folder.Path("file"), "");
  std::filesystem::create_directory(folder.Path("folder"));
  EXPECT_TRUE(FileExists(folder.Path("file")));
  EXPECT_FALSE(FileExists(folder.Path("folder")));
  EXPECT_FALSE(FileExists(folder.Path("missing")));
  EXPECT_FALSE(FileExists(""));
}

struct NameCase {
  std::string path;
  char separator;
  std::string expected;
};

TEST(FileNames, DirectoryOf) {
  const NameCase cases[] = {
      {"C:\\Apps\\Orvanti.exe", '\\', "C:\\Apps\\"},
      {"Orvanti.exe", '\\', ".\\"},
      {"\\name", '\\', "\\"},
      {"a\\\\\\b", '\\', "a\\"},
      {"\\\\\\b", '\\', "\\"},
      {"dir\\", '\\', "dir\\"},
      {"a/b\\c", '\\', "a/b\\"},
      {"C:name", '\\', ".\\"},
      {"", '\\', ".\\"},
      {"/usr/bin/orvanti", '/', "/usr/bin/"},
      {"orvanti", '/', "./"},
      {"/orvanti", '/', "/"},
      {"a///b", '/', "a/"},
      {"a\\b/c", '/', "a\\b/"},
  };
  for (const NameCase& c : cases) {
    SCOPED_TRACE(c.path + " with " + c.separator);
    EXPECT_EQ(DirectoryOf(c.path, c.separator), c.expected);
  }
}

TEST(FileNames, BaseNameOf) {
  const NameCase cases[] = {
      {"C:\\Apps\\Orvanti.exe", '\\', "Orvanti"},
      {"archive.tar.gz", '\\', "archive.tar"},
      {".ini", '\\', ""},
      {"dir.d\\file", '\\', "file"},
      {"C:\\x/a.b", '\\', "x/a"},
      {"/usr/bin/orvanti", '/', "orvanti"},
      {"/a/b.c/", '/', ""},
      {"C:\\x\\a.b", '/', "C:\\x\\a"},
      {"noext", '/', "noext"},
      {"", '/', ""},
  };
  for (const NameCase& c : cases) {
    SCOPED_TRACE(c.path + " with " + c.separator);
    EXPECT_EQ(BaseNameOf(c.path, c.separator), c.expected);
  }
}

TEST(FileNames, TheDefaultSeparatorIsThePlatforms) {
#ifdef _WIN32
  EXPECT_EQ(kPathSeparator, '\\');
#else
  EXPECT_EQ(kPathSeparator, '/');
#endif
  const std::string path = std::string("top") + kPathSeparator + "Orvanti.exe";
  EXPECT_EQ(DirectoryOf(path), std::string("top") + kPathSeparator);
  EXPECT_EQ(BaseNameOf(path), "Orvanti");
}

TEST(FileNames, ExtensionOf) {
  struct Case {
    std::string name;
    std::string expected;
  };
  const Case cases[] = {
      {"run.BAT", ".BAT"},
      {"curl", ""},
      {"a.", "."},
      {"", ""},
      {"archive.tar.gz", ".gz"},
      // The search does not stop at a directory separator.
      {"dir.d\\file", ".d\\file"},
      {"dir.d/file", ".d/file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ExtensionOf(c.name), c.expected);
  }
}

TEST(FileNames, ChangeExtension) {
  struct Case {
    std::string name;
    std::string extension;
    std::string expected;
  };
  const Case cases[] = {
      {"Orvanti.html", "tsv", "Orvanti.tsv"},
      {"Orvanti.html", ".tsv", "Orvanti.tsv"},
      {"Orvanti4", "tsv", "Orvanti4.tsv"},
      {"name.", "tsv", "name.tsv"},
      {"x.html", "", "x"},
      {"a.b.c", "d", "a.b.d"},
      {"", "tsv", ".tsv"},
      {"", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name + " -> " + c.extension);
    EXPECT_EQ(ChangeExtension(c.name, c.extension), c.expected);
  }
}

TEST(FileNames, ProgramPathIsThisTest) {
  const std::string path = ProgramPath();
  ASSERT_FALSE(path.empty());
  EXPECT_TRUE(FileExists(path));
  EXPECT_EQ(BaseNameOf(path), "test_kvfiles");
  EXPECT_EQ(ProgramDirectory(), DirectoryOf(path));
  EXPECT_TRUE(std::filesystem::is_directory(ProgramDirectory()));
}

}  // namespace
