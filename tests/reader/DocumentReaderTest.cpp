/*
 * Checks the top level of a document: texts that read as an empty scene, a stray closing brace
 * that ends reading, top-level words that must fail, and repeated chunks that stack up in file
 * order while a later header overwrites the version and build.
 */
#include <gtest/gtest.h>

#include "tests/reader/ParserFixture.h"

TEST(DocumentReader, TextsThatGiveAnEmptyScene) {
  // Blank text, comments alone or a first token that is not a keyword give an empty scene, as do
  // header, description, environment and scene chunks that list nothing, braces inside strings
  // included.
  for (const char* text : {"", "\n  \n", "/* only */ /* comments */", "{ object", "12 object", "\tobject { }",
                           "header { version { \"1.0\" } build { \"x\" } } description { \"{\" { } }"
                           " environment { a { b } } scene { \"}\" }"}) {
    SCOPED_TRACE(text);
    auto file = ReadScene(text);
    EXPECT_EQ(file->Objects.Count() + file->Materials.Count() + file->Textures.Count() +
                  file->Figures.Count() + file->Sequences.Count(),
              0);
  }
}

TEST(DocumentReader, StrayBraceEndsTheDocument) {
  // Reading stops at the extra '}', so neither object "b" nor the unknown 'camera' after it is
  // seen.
  auto file = ReadScene("object { \"a\" } } object { \"b\" } camera");
  ASSERT_EQ(file->Objects.Count(), 1);
  EXPECT_EQ(file->Objects[0]->Name, "a");
}

TEST(DocumentReader, UnknownTopLevelKeywordsFail) {
  // Top-level words are matched case-sensitively, a header rejects unknown subchunks, and a header
  // must be followed by a brace.
  for (const char* text : {"Object { \"a\" }", "camera { }", "header { date { \"x\" } }", "header \"x\""}) {
    SCOPED_TRACE(text);
    EXPECT_THROW(ReadScene(text), EParserError);
  }
}

TEST(DocumentReader, ChunksKeepFileOrderAndLaterHeadersWin) {
  auto parser = ParserOver(
      "header { version { \"1\" } build { \"a\" } }\n"
      "material { \"m\" } texture { \"t\" } material { \"m\" }\n"
      "header { version { \"2\" } build { \"b\" } }\n");
  TAni8File file;
  parser.ReadDocument(file);
  EXPECT_EQ(parser.Version, "2");
  EXPECT_EQ(parser.Build, "b");
  ASSERT_EQ(file.Materials.Count(), 2);
  // Two materials of the same name stay two separate entries.
  EXPECT_NE(file.Materials[0], file.Materials[1]);
  EXPECT_EQ(file.Textures.Count(), 1);
}
