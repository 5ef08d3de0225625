/*
 * Checks how text is split into lines, how whole files are read and saved, how a file's time is
 * told and how file names are taken apart. Most tests walk a table of cases, and SCOPED_TRACE
 * names the case that failed. The file tests work in a TempFolder, put raw bytes there with
 * WriteBytes and look at the outcome with ReadBytes or Names, so line ends and leftovers are seen
 * as they lie on disk. Output variables often start with old contents to show what a call leaves
 * in them when it fails.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "KvFileNames.h"
#include "KvTextFiles.h"

#ifdef _WIN32
#include <sys/utime.h>
#else
#include <sys/stat.h>
#include <unistd.h>
#include <utime.h>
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
  // A line end closes a line and opens no new one: "a\r\nb\r\n" gives two lines, "\r\n" one empty
  // line and "" none. Literals are broken after \x1A because a hex escape takes in every hex digit
  // that follows, so "\x1Ab" would be read as one escape. The s suffix keeps the bytes after \0,
  // where a plain literal would be cut.
  const Case cases[] = {
      {"", {}},
      {"a", {"a"}},
      {"a\r\nb\r\n", {"a", "b"}},
      {"a\rb", {"a", "b"}},
      {"a\r\n\r\nb", {"a", "", "b"}},
      {"\r\n", {""}},
      {"\r\r", {"", ""}},
      // A lone line feed ends a line too, as Linux editors write them; LF CR is two line ends.
      {"a\nb\r\n", {"a", "b"}},
      {"a\n", {"a"}},
      {"a\r\n\n", {"a", ""}},
      {"a\n\rb", {"a", "", "b"}},
      {"k=1\nj=2\n", {"k=1", "j=2"}},
      {"\n\n", {"", ""}},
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

// The settings file's lines keep their own ends, and Ctrl+Z is no end there: joined, the lines
// are the bytes again.
TEST(SplitLinesKeepingEnds, EachLineWithItsOwnEnd) {
  struct Case {
    std::string bytes;
    Lines lines;
  };
  // CR LF stays together as one end, while LF CR falls apart: "b\n\r" gives "b\n" and then a line
  // that is only "\r".
  const Case cases[] = {
      {"", {}},
      {"a", {"a"}},
      {"a\r\nb\r\n", {"a\r\n", "b\r\n"}},
      {"a\nb", {"a\n", "b"}},
      {"a\rb\r", {"a\r", "b\r"}},
      {"a\r\n\nb\n\r", {"a\r\n", "\n", "b\n", "\r"}},
      {"\r\n\r\n", {"\r\n", "\r\n"}},
      {"a\x1A"
       "b\r\n\x1A",
       {"a\x1A"
        "b\r\n",
        "\x1A"}},
      {"a\0b\r\n"s, {"a\0b\r\n"s}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Printable(c.bytes));
    const Lines lines = SplitLinesKeepingEnds(c.bytes);
    EXPECT_EQ(lines, c.lines);
    // Joining checks the rule apart from the expected lists: no byte may be lost, added or
    // changed, or a file put together again from its lines would differ.
    std::string joined;
    for (const std::string& line : lines) joined += line;
    EXPECT_EQ(joined, c.bytes);
  }
}

TEST(ReadTextLines, ReadsRegularFilesOnly) {
  TempFolder folder;
  WriteBytes(folder.Path("page.html"), "a\r\nb\nc\r\n\x1A junk");
  WriteBytes(folder.Path("empty.txt"), "");
  std::filesystem::create_directory(folder.Path("folder"));

  Lines lines{"old"};
  EXPECT_TRUE(ReadTextLines(folder.Path("page.html"), lines));
  // The old entry is replaced, not added to, and " junk" is gone because the Ctrl+Z before it
  // ended the text.
  EXPECT_EQ(lines, (Lines{"a", "b", "c"}));

  lines = {"old"};
  EXPECT_TRUE(ReadTextLines(folder.Path("empty.txt"), lines));
  EXPECT_TRUE(lines.empty());

  // A missing file, a folder, an empty name and a path below a regular file all fail alike, and
  // each must empty the caller's lines.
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
// A file that is there but cannot be opened: for want of a free file descriptor, and for want of
// permission.
TEST(ReadTextLines, UnreadableFileForWantOfAFileDescriptor) {
  TempFolder folder;
  const std::string name = folder.Path("secret.ini");
  WriteBytes(name, "[S]\r\nk=v\r\n");
  Lines lines{"old"};
  // These start as the opposite of what is expected, so a call that sets nothing cannot pass.
  bool read = true;
  std::string bytes = "old", error;
  TReadStatus status = TReadStatus::Read;
  {
    // Opening files fails only while this object lives; the inner block ends it before the results
    // are checked.
    const NoFileOpens noOpens;
    read = ReadTextLines(name, lines);
    status = ReadFileBytes(name, bytes, kNoSizeLimit, &error);
  }
  EXPECT_FALSE(read);
  EXPECT_TRUE(lines.empty());
  EXPECT_EQ(status, TReadStatus::Unreadable);
  EXPECT_TRUE(bytes.empty());
  EXPECT_FALSE(error.empty());
}

TEST(ReadTextLines, UnreadableFileForWantOfPermission) {
  if (geteuid() == 0) GTEST_SKIP() << "root reads any file: run the tests as a user to see this";
  TempFolder folder;
  const std::string name = folder.Path("secret.ini");
  WriteBytes(name, "[S]\r\nk=v\r\n");
  // Mode 0 takes the owner's right to read as well. Deleting the file still works, since that
  // depends on the folder's permissions.
  ASSERT_EQ(chmod(name.c_str(), 0), 0);
  Lines lines{"old"};
  EXPECT_FALSE(ReadTextLines(name, lines));
  EXPECT_TRUE(lines.empty());
}
#endif

TEST(WriteTextLines, WritesCrLfAndReplacesWhole) {
  TempFolder folder;
  const std::string name = folder.Path("out.tsv");
  // The old text is longer than the new, so writing over it without cutting the file would leave a
  // visible tail.
  WriteBytes(name, "old contents that are longer than the new ones\r\n");
  ASSERT_TRUE(WriteTextLines(name, {"a\tb", "", "c"}));
  // The last line gets its CR LF too, and an empty line is a bare CR LF. No lines at all make an
  // empty file, not one with a single line end.
  EXPECT_EQ(ReadBytes(name), "a\tb\r\n\r\nc\r\n");
  ASSERT_TRUE(WriteTextLines(name, {}));
  EXPECT_EQ(ReadBytes(name), "");
  ASSERT_TRUE(WriteTextLines(name, {"x\0y"s}));
  EXPECT_EQ(ReadBytes(name), "x\0y\r\n"s);
  // After three saves the folder holds the one file, so no temporary file was left beside it.
  EXPECT_EQ(folder.Names(), (Lines{"out.tsv"}));
}

#ifndef _WIN32
// A save that puts a new file in place of the old one has to carry the mode over, or a private
// file could become readable to others.
TEST(WriteTextLines, KeepsThePermissionsOfTheOldFile) {
  TempFolder folder;
  const std::string name = folder.Path("private.ini");
  WriteBytes(name, "x\r\n");
  ASSERT_EQ(chmod(name.c_str(), 0600), 0);
  ASSERT_TRUE(WriteTextLines(name, {"y"}));
  struct stat info {};
  ASSERT_EQ(stat(name.c_str(), &info), 0);
  // st_mode also holds the file type; the mask leaves the nine permission bits.
  EXPECT_EQ(info.st_mode & 0777, 0600u);
}
#endif

TEST(WriteTextLines, FailureLeavesNothingBehind) {
  TempFolder folder;
  WriteBytes(folder.Path("regular"), "keep\r\n");
  std::filesystem::create_directory(folder.Path("folder"));
  // With a file inside, the folder cannot be removed as an empty one to make room for the new
  // file.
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
  // The list is exact: neither the missing folder nor a temporary file may have appeared.
  EXPECT_EQ(folder.Names(), (Lines{"folder", "regular"}));
  EXPECT_EQ(ReadBytes(folder.Path("regular")), "keep\r\n");
  EXPECT_EQ(ReadBytes(folder.Path("folder/inside")), "keep too\r\n");
}

// Saves respect the files a user manages: a link keeps leading to the file, a read-only file
// stays, and a save cut off half way leaves a leftover that the next save replaces.
struct SaveCase {
  const char* what;
  bool link;      // the name is a symbolic link to "dotfiles/real.ini"
  bool readOnly;  // the file the name leads to has no write permission
  bool leftover;  // a "<file>.tmp" of an earlier, cut-off save lies beside it
  // Whether the save should succeed; it decides which contents are expected and whether the error
  // text is checked.
  bool written;
};

// Runs each case in its own folder, always saving through name and then looking at real, the file
// that must hold the result. Without a link the two are the same path.
void RunSaveCases(const std::vector<SaveCase>& cases) {
  namespace fs = std::filesystem;
  for (const SaveCase& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder folder;
    fs::create_directory(folder.Path("dotfiles"));
    const std::string real = folder.Path("dotfiles/real.ini");
    WriteBytes(real, "old\r\n");
    std::string name = real;
    if (c.link) {
      name = folder.Path("orvanti.ini");
      // A relative target is resolved from the folder the link lies in, which is why it does not
      // repeat the temporary folder's path.
      fs::create_symlink("dotfiles/real.ini", name);
    }
    // On POSIX, renaming a new file over a read-only one needs only a writable folder, so a save
    // by renaming must look at the file's own permission to refuse.
    if (c.readOnly) fs::permissions(real, fs::perms::owner_read | fs::perms::group_read);
    if (c.leftover) WriteBytes(real + ".tmp", "half a sa");

    std::string error;
    EXPECT_EQ(WriteTextLines(name, {"new"}, &error), c.written);
    EXPECT_EQ(ReadBytes(real), c.written ? "new\r\n" : "old\r\n");
    if (!c.written) {
      EXPECT_EQ(error, "the file is read-only");
    }
    if (c.link) {
      EXPECT_TRUE(fs::is_symlink(fs::symlink_status(name)));
      EXPECT_EQ(fs::read_symlink(name), fs::path("dotfiles/real.ini"));
    }
    // Looked for beside both the target and the link, since a temporary file could be made next to
    // either.
    EXPECT_FALSE(fs::exists(real + ".tmp"));
    EXPECT_FALSE(fs::exists(name + ".tmp"));
    // Owner rights are given back at the end, because a read-only file can resist deletion on
    // Windows.
    fs::permissions(real, fs::perms::owner_all);
  }
}

TEST(WriteFileBytes, ReadOnlyFilesAndLeftovers) {
  RunSaveCases({
      {"plain file", false, false, false, true},
      {"read-only file stays", false, true, false, false},
      {"a leftover temporary file is replaced and gone", false, false, true, true},
  });
}

// Where the system gives no symbolic links (Windows without the right to make them) the test says
// so as a skip.
TEST(WriteFileBytes, LinksAreWrittenThrough) {
  if (!SymbolicLinksWork()) GTEST_SKIP() << "no symbolic links can be made here";
  RunSaveCases({
      {"link: written through, the link stays", true, false, false, true},
      {"link to a read-only file: neither changes", true, true, false, false},
      {"leftover beside a link's target", true, false, true, true},
  });
}

TEST(ReadFileBytes, LimitAndReasons) {
  TempFolder folder;
  WriteBytes(folder.Path("small"), "abc");
  WriteBytes(folder.Path("limit"), std::string(1000, 'x'));
  WriteBytes(folder.Path("over"), std::string(1001, 'x'));
  std::filesystem::create_directory(folder.Path("folder"));
  struct Case {
    std::string name;
    TReadStatus status;
    std::size_t size;
  };
  // The limit is inclusive: 1000 bytes are read under a limit of 1000, 1001 are TooLarge. A folder
  // exists and is therefore Unreadable, whereas a path below a regular file counts as Missing.
  // Every status but Read leaves bytes empty.
  const Case cases[] = {
      {"small", TReadStatus::Read, 3},        {"limit", TReadStatus::Read, 1000},
      {"over", TReadStatus::TooLarge, 0},     {"missing", TReadStatus::Missing, 0},
      {"folder", TReadStatus::Unreadable, 0}, {"small/below", TReadStatus::Missing, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string bytes = "old";
    EXPECT_EQ(ReadFileBytes(folder.Path(c.name), bytes, 1000), c.status);
    EXPECT_EQ(bytes.size(), c.size);
  }
#ifndef _WIN32
  // A device has no size to judge: it is not read.
  std::string bytes;
  std::string error;
  EXPECT_EQ(ReadFileBytes("/dev/zero", bytes, 1000, &error), TReadStatus::Unreadable);
  EXPECT_EQ(error, "not a regular file");
#endif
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

// A file's time is told as Finnish time whatever the machine's zone (CMake runs these cases under
// several): both passes of the autumn day's repeated hour read 03:30.
TEST(FileWriteTime, FinnishTimeOfTheFilesTime) {
  TempFolder folder;
  const std::string file = folder.Path("Orvanti1.html");
  WriteBytes(file, "");
  // Turns a UTC date into seconds: the day number less 25569, times 86400 seconds a day. A time
  // such as 12:15 is no exact binary fraction of a day, so the product is rounded; cutting it off
  // could lose a second.
  const auto utcOf = [](int year, int month, int day, int hour, int minute) {
    return static_cast<TUtcSeconds>(
        std::llround((EncodeDateTime(year, month, day, hour, minute) - 25569) * 86400));
  };
  struct Case {
    const char* name;
    TUtcSeconds utc;
    TDateTime finnish;
  };
  // Winter time is two hours ahead of UTC (12:15 becomes 14:15) and summer time three (10:00
  // becomes 13:00). Half an hour before summer time ends, 00:30 UTC plus three hours is 03:30;
  // half an hour after, 01:30 UTC plus two is 03:30 again.
  const Case cases[] = {
      {"winter", utcOf(2025, 12, 16, 12, 15), EncodeDateTime(2025, 12, 16, 14, 15)},
      {"summer", utcOf(2026, 7, 1, 10, 0), EncodeDateTime(2026, 7, 1, 13, 0)},
      {"an evening that is the next day in Finland", utcOf(2025, 12, 16, 22, 30),
       EncodeDateTime(2025, 12, 17, 0, 30)},
      {"the first 03:30", FinnishSummerTimeEnd(2026) - 1800, EncodeDateTime(2026, 10, 25, 3, 30)},
      {"the second 03:30", FinnishSummerTimeEnd(2026) + 1800, EncodeDateTime(2026, 10, 25, 3, 30)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    utimbuf times{};
    times.actime = static_cast<std::time_t>(c.utc);
    times.modtime = static_cast<std::time_t>(c.utc);
    ASSERT_EQ(utime(file.c_str(), &times), 0);
    TDateTime time = 0.0;
    ASSERT_TRUE(FileWriteTime(file, time));
    // The comparison is exact, with no tolerance: FileWriteTime must arrive at the very value
    // EncodeDateTime builds.
    EXPECT_EQ(time, c.finnish);
  }
  // Unlike ReadTextLines, which empties its output on failure, FileWriteTime leaves the caller's
  // value alone.
  TDateTime untouched = 1.0;
  EXPECT_FALSE(FileWriteTime(folder.Path("missing"), untouched));
  EXPECT_EQ(untouched, 1.0);
}

// The separator is part of the case, so both Windows and POSIX paths are checked on every
// platform.
struct NameCase {
  std::string path;
  char separator;
  std::string expected;
};

TEST(FileNames, DirectoryOf) {
  // The result ends in exactly one separator, even after a run of them: "a\\\b" gives "a\". A name
  // without the separator gives the current folder, ".\" or "./". The other kind of slash and the
  // colon of "C:name" are ordinary characters.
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
  // Takes what follows the last separator, then cuts at its last dot. The dot in "dir.d\file"
  // belongs to the folder and does not count, and ".ini" has nothing before its dot, so the result
  // is empty.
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
  // These calls leave the separator out, so they pass only if the default argument fits the
  // platform's constant.
  const std::string path = std::string("top") + kPathSeparator + "Orvanti.exe";
  EXPECT_EQ(DirectoryOf(path), std::string("top") + kPathSeparator);
  EXPECT_EQ(BaseNameOf(path), "Orvanti");
}

TEST(FileNames, ExtensionOf) {
  struct Case {
    std::string name;
    std::string expected;
  };
  // The extension runs from the last dot to the end, with the dot and the letter case kept. A name
  // ending in a dot gives ".", which differs from the empty result for no dot at all.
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
  // The new extension may come with or without its dot. An empty one takes the old dot away too,
  // so "x.html" becomes "x"; a name without a dot gets the extension added at its end.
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
  // Ties the test to its executable's name: renaming the build target means changing this string.
  // BaseNameOf drops ".exe", so the same name fits Windows.
  EXPECT_EQ(BaseNameOf(path), "test_kvfiles");
  EXPECT_EQ(ProgramDirectory(), DirectoryOf(path));
  EXPECT_TRUE(std::filesystem::is_directory(ProgramDirectory()));
}

}  // namespace
