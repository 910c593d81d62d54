// Every kind of failure comes back from Load with its reason.
#include <gtest/gtest.h>

#include "tests/api/ApiTexts.h"
#include "tests/support/TestFiles.h"

namespace {
// One failure case. Fault labels the case in test messages and Kind is the expected ErrorKind.
// Line, Column and Name are the expected position and unresolved name, left as 0, 0 and empty
// where none applies.
struct TReasonCase {
  const char* Fault;
  std::string Text;
  morvel::ErrorKind Kind;
  int Line = 0;
  int Column = 0;
  std::string Name;
};

const char* const kTriangle =
    "object { \"o\" mesh { points { (0 0 0) (1 0 0) (0 1 0) } faces { 3 0 0 -1 ( (0) (1) (2) ) } } }\n";
}  // namespace

TEST(LoadReasons, EachKindOfFaultSaysWhatAndWhere) {
  using morvel::ErrorKind;
  const TReasonCase cases[] = {
      {"unknown chunk (the column after the keyword)", "header { }\n  bogus { }\n", ErrorKind::Parse, 2, 8, ""},
      {"not a number", "object { \"o\"\n cube { scale { 1 x 1 } } }\n", ErrorKind::Parse, 2, 19, ""},
      {"unclosed chunk", "object { \"o\"\n", ErrorKind::Parse, 2, 1, ""},
      {"named object of no object", "figure { \"f\" bone { \"root\" namedobject { \"ghost\" } } }",
       ErrorKind::Unresolved, 0, 0, "ghost"},
      {"weighed by no bone",
       std::string(kTriangle) +
           "figure { \"f\" bone { \"root\" namedobject { \"o\" weightedby { \"nobone\" } } } }\n"
           "sequence { \"s\" figure { \"f\" } }",
       ErrorKind::Unresolved, 0, 0, "nobone"},
      {"sequence of no figure", "sequence { \"s\" figure { \"nobody\" } }", ErrorKind::Unresolved, 0, 0, "nobody"},
      {"vertex bound", "object { \"o\" cube { divisions { 3000 3000 3000 } } }", ErrorKind::Limit, 0, 0, ""},
      {"face of two points", "object { \"o\" mesh { points { (0 0 0) } faces { 2 0 0 -1 ( (0) (0) ) } } }",
       ErrorKind::Invalid, 0, 0, ""},
  };
  for (const TReasonCase& c : cases) {
    const morvel::LoadResult result = LoadText(c.Text);
    ASSERT_FALSE(result) << c.Fault;
    EXPECT_EQ(result.Error.Kind, c.Kind) << c.Fault;
    EXPECT_EQ(result.Error.Line, c.Line) << c.Fault;
    EXPECT_EQ(result.Error.Column, c.Column) << c.Fault;
    EXPECT_EQ(result.Error.Name, c.Name) << c.Fault;
    EXPECT_FALSE(result.Error.Message.empty()) << c.Fault;
    // Whatever its kind, every failure must give a message that fits on a single line.
    EXPECT_EQ(result.Error.Message.find('\n'), std::string::npos) << c.Fault;
  }
}

TEST(LoadReasons, FilesThatCannotBeRead) {
  const TTempDir folder;
  // A missing file, a directory and an empty path all fail as Io errors, before any text is
  // parsed.
  for (const std::string& path : {std::string("/nonexistent/robot.an8"), folder.Path(), std::string()}) {
    const morvel::LoadResult result = morvel::Load(path);
    ASSERT_FALSE(result) << path;
    EXPECT_EQ(result.Error.Kind, morvel::ErrorKind::Io) << path;
    EXPECT_FALSE(result.Error.Message.empty()) << path;
  }
  // A missing file's message carries the system's error text, checked here by its usual wording
  // for a missing file.
  EXPECT_NE(morvel::Load("/nonexistent/robot.an8").Error.Message.find("No such file"), std::string::npos);
}

TEST(LoadReasons, ALoadedFileHasNone) {
  // A file that loads reports ErrorKind::None, and its scene keeps the exact path it was loaded
  // from.
  const morvel::LoadResult result = morvel::Load(SourcePath("examples/robot.an8"));
  ASSERT_TRUE(result);
  EXPECT_EQ(result.Error.Kind, morvel::ErrorKind::None);
  EXPECT_EQ(result.Scene->Path(), SourcePath("examples/robot.an8"));
}
