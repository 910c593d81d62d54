/*
 * Tests TAni8Parser's low-level reading on texts positioned by ParserOver. Covered are keywords
 * after blanks and comments, line splitting, the end of text, strings, integers and floats
 * (including bit-exact rounding), points, quaternion blocks and block skipping. Parse errors and
 * conversion errors are told apart by exception type.
 */
#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <random>
#include <string>

#include "tests/reader/ParserFixture.h"

TEST(Tokenizer, KeywordsAfterBlankLinesAndComments) {
  struct Case {
    const char* text;
    bool found;
    const char* keyword;
  };
  // A keyword starts with a letter or underscore and may go on with digits. Only spaces and line
  // breaks are skipped, so a tab or a lone slash stops the search and leaves Keyword empty.
  const Case cases[] = {
      {"\n\n   \nheader", true, "header"},
      {"/* a */  /* b */ header", true, "header"},
      {"/* one\n two\n three */ object", true, "object"},
      {"/* * / still */ x", true, "x"},
      {"abc12def rest", true, "abc12def"},
      {"_a1_b", true, "_a1_b"},
      {"12abc", false, ""},
      {"\tobject", false, ""},
      {"/ object", false, ""},
      {"", false, ""},
      {"\r\n\r\n", false, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    auto parser = ParserOver(c.text);
    EXPECT_EQ(parser.NextKeyword(), c.found);
    EXPECT_EQ(parser.Keyword, c.keyword);
  }
}

TEST(Tokenizer, CommentNeedsStarAndSlashTogetherOnOneLine) {
  auto parser = ParserOver("/* *\n/ x */ y");
  ASSERT_TRUE(parser.NextKeyword());
  EXPECT_EQ(parser.Keyword, "y");
}

TEST(Tokenizer, SlashWithoutStarStaysAtCursor) {
  auto parser = ParserOver("  / x");
  EXPECT_FALSE(parser.NextKeyword());
  // Column is one-based: the slash at index 2 reports column 3.
  EXPECT_EQ(parser.CurrentChar(), '/');
  EXPECT_EQ(parser.Column, 3);
}

TEST(Tokenizer, UnclosedCommentIsAParseError) {
  auto parser = ParserOver("/* never closed\n");
  EXPECT_NE(ParseErrorOf([&] { parser.NextKeyword(); }), "");
}

// CR, LF and CRLF each end one line; CRLF counts as a single break, so "\r\r\n" gives two lines
// before x.
TEST(Tokenizer, LinesSplitAtCrLfAndCrLfPairs) {
  // The keyword's line number shows how the bytes were split.
  const std::pair<const char*, int> cases[] = {
      {"a\rb\nc\r\nx", 4}, {"\r\r\nx", 3}, {"\n\r\nx", 3}, {"a\n\nx", 3}, {"x", 1},
  };
  for (const auto& [text, line] : cases) {
    SCOPED_TRACE(text);
    auto parser = ParserOver(text);
    for (;;) {
      ASSERT_TRUE(parser.NextKeyword());
      if (parser.Keyword == "x") break;
    }
    // LineIndex is zero-based, so one is added to compare with the expected line number.
    EXPECT_EQ(parser.LineIndex + 1, line);
  }
}

// Breaks anywhere in lines of every length up to beyond what one step of the search covers.
TEST(Tokenizer, LinesOfAnyLengthEndAtTheirBreak) {
  const char* const breaks[] = {"\n", "\r", "\r\n"};
  std::string text;
  // Line i holds i % 41 spaces, the keyword w<i>, and a break that cycles through LF, CR and CRLF.
  for (int i = 0; i < 120; ++i) text += std::string(size_t(i % 41), ' ') + "w" + std::to_string(i) + breaks[i % 3];
  auto parser = ParserOver(text);
  for (int i = 0; i < 120; ++i) {
    ASSERT_TRUE(parser.NextKeyword());
    EXPECT_EQ(parser.Keyword, "w" + std::to_string(i));
    EXPECT_EQ(parser.LineIndex, i);
    // Line excludes the break, so its length is the indent plus the keyword.
    EXPECT_EQ(parser.Line.size(), size_t(i % 41) + parser.Keyword.size());
  }
  EXPECT_FALSE(parser.NextKeyword());
}

TEST(Tokenizer, NulEndsTheText) {
  auto parser = ParserOver(std::string("a\0b", 3));
  ASSERT_TRUE(parser.NextKeyword());
  EXPECT_EQ(parser.Keyword, "a");
  EXPECT_FALSE(parser.NextKeyword());
  EXPECT_TRUE(parser.AtEnd());
  // Text that begins with NUL has no lines at all.
  EXPECT_FALSE(ParserOver(std::string("\0header", 7)).HasLines());
}

TEST(Tokenizer, EndOfTextIsStable) {
  auto parser = ParserOver("a");
  ASSERT_TRUE(parser.NextKeyword());
  EXPECT_FALSE(parser.NextKeyword());
  EXPECT_FALSE(parser.TryMatch("{"));
  EXPECT_EQ(parser.CurrentChar(), '\0');
  // Reading past the end still yields '\0', and Line keeps its last content.
  ++parser.Column;
  EXPECT_EQ(parser.CurrentChar(), '\0');
  EXPECT_EQ(parser.Line.size(), 1u);
  // At the end, structure reads raise parse errors while number reads raise conversion errors.
  EXPECT_THROW(parser.Expect("}"), EParserError);
  EXPECT_THROW(parser.ReadString(), EParserError);
  EXPECT_THROW(parser.ReadInt(), EConvertError);
  EXPECT_THROW(parser.ReadFloat(), EConvertError);
}

TEST(Tokenizer, TryMatchIsAPrefixTest) {
  auto parser = ParserOver("  -15");
  // A failed match leaves the cursor where it was; a successful one advances past the matched
  // prefix only.
  EXPECT_FALSE(parser.TryMatch("-2"));
  EXPECT_EQ(parser.Column, 3);
  EXPECT_TRUE(parser.TryMatch("-1"));
  EXPECT_EQ(parser.CurrentChar(), '5');
}

TEST(Tokenizer, UnknownKeywordMessage) {
  auto parser = ParserOver("header\n{}\n  foo { }\n");
  ASSERT_TRUE(parser.NextKeyword());
  parser.SkipBlock();
  ASSERT_TRUE(parser.NextKeyword());
  // The message reports the one-based line and the column just after the keyword, followed by CRLF
  // and the line's text. The expected string is compared exactly, so it keeps "colum" as spelled.
  EXPECT_EQ(ParseErrorOf([&] { parser.ParseError(); }), "Parser error in line 3, colum 6\r\n  foo { }");
}

TEST(Tokenizer, Strings) {
  struct Case {
    const char* text;
    const char* value;  // nullptr: parse error
  };
  // Escapes are not decoded: a backslash before a quote keeps the string open and both characters
  // stay in the value. A string cannot cross a line break, and text that does not start with a
  // quote is an error.
  const Case cases[] = {
      {R"("a\"b")", R"(a\"b)"},
      {R"("")", ""},
      {R"(  "C:\\dir\\f.png" )", R"(C:\\dir\\f.png)"},
      {R"("ends with \")", nullptr},
      {"\"open\n\"", nullptr},
      {"x", nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    auto parser = ParserOver(c.text);
    if (c.value) {
      EXPECT_EQ(parser.ReadString(), c.value);
    } else {
      EXPECT_THROW(parser.ReadString(), EParserError);
    }
  }
}

TEST(Tokenizer, UnclosedStringReportsColumnPastTheLine) {
  auto parser = ParserOver("\"abc");
  EXPECT_EQ(ParseErrorOf([&] { parser.ReadString(); }), "Parser error in line 1, colum 5\r\n\"abc");
}

TEST(Tokenizer, Integers) {
  // Leading zeros and spaces are accepted, and reading stops at the first non-digit. One past
  // INT32_MAX, any sign, and a missing digit all raise conversion errors.
  const std::pair<const char*, int32_t> good[] = {{"007", 7}, {"0", 0}, {" 2147483647", 2147483647},
                                                  {"12abc", 12}};
  for (const auto& [text, value] : good) {
    auto parser = ParserOver(text);
    EXPECT_EQ(parser.ReadInt(), value) << text;
  }
  for (const char* bad : {"2147483648", "-1", "+1", "", "x", "99999999999999999999999"}) {
    auto parser = ParserOver(bad);
    EXPECT_THROW(parser.ReadInt(), EConvertError) << bad;
  }
}

TEST(Tokenizer, Floats) {
  struct Case {
    const char* text;
    float value;
    char next;  // character left at the cursor
  };
  // Exponents are not read, so "1e3" gives 1 and leaves 'e'. A bare point reads as 0. 16777217 is
  // not representable in a float and rounds to 16777216. A minus sign must be followed directly by
  // the number.
  const Case cases[] = {
      {"-0.5 ", -0.5f, ' '}, {".5 ", 0.5f, ' '}, {"5. ", 5.0f, ' '},  {". ", 0.0f, ' '},
      {"1e3", 1.0f, 'e'},    {"1.5e2", 1.5f, 'e'}, {"0.1 ", 0.1f, ' '}, {"16777217 ", 16777216.0f, ' '},
      {"1-2", 1.0f, '-'},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    auto parser = ParserOver(c.text);
    EXPECT_EQ(parser.ReadFloat(), c.value);
    EXPECT_EQ(parser.CurrentChar(), c.next);
  }
  for (const char* bad : {"-", "+1", "", "- 1", "-\n1", "x"}) {
    auto parser = ParserOver(bad);
    EXPECT_THROW(parser.ReadFloat(), EConvertError) << bad;
  }
}

// Short numbers take a quicker way than long ones; every way must give the correctly
// rounded float, bit for bit.
TEST(Tokenizer, FloatsAreCorrectlyRounded) {
  // The fixed seed repeats the same 200000 numbers each run. Each has 0–8 whole digits and 0–12
  // fraction digits, with a bare point made ".5". from_chars gives the reference value, and
  // comparing bits also tells -0 from 0.
  std::mt19937 random(7);
  for (int i = 0; i < 200000; ++i) {
    std::string text = random() % 2 ? "-" : "";
    const int whole = int(random() % 9), fraction = int(random() % 13);
    for (int d = 0; d < whole; ++d) text += char('0' + random() % 10);
    if (fraction > 0 || whole == 0) text += '.';
    for (int d = 0; d < fraction; ++d) text += char('0' + random() % 10);
    if (whole + fraction == 0) text += '5';
    float expected = 0;
    std::from_chars(text.data(), text.data() + text.size(), expected);
    auto parser = ParserOver(text);
    const float read = parser.ReadFloat();
    ASSERT_EQ(std::bit_cast<uint32_t>(read), std::bit_cast<uint32_t>(expected)) << text;
  }
}

TEST(Tokenizer, FloatsBeyondRangeSaturate) {
  // A 401-digit integer saturates to infinity, and a negative value below the float range
  // underflows to zero with its sign kept.
  auto parser = ParserOver(std::string("1") + std::string(400, '0') + " -0." + std::string(400, '0') + "1");
  EXPECT_EQ(parser.ReadFloat(), INFINITY);
  const float tiny = parser.ReadFloat();
  EXPECT_EQ(tiny, 0.0f);
  EXPECT_TRUE(std::signbit(tiny));
}

TEST(Tokenizer, PointsAndQuaternions) {
  // A quaternion block accepts four bare numbers or one parenthesised group inside braces; a group
  // missing its ')' is a parse error.
  auto parser = ParserOver("( 1 -2 .5 ) {0 0 0 1} { (0 0 0.5 1) } { (0 0 0 1 }");
  TVector3 p;
  parser.ReadPoint(p);
  EXPECT_EQ(p.x, 1.0f);
  EXPECT_EQ(p.y, -2.0f);
  EXPECT_EQ(p.z, 0.5f);
  TQuaternion q;
  parser.ReadQuaternionBlock(q);
  EXPECT_EQ(q.w, 1.0f);
  parser.ReadQuaternionBlock(q);
  EXPECT_EQ(q.z, 0.5f);
  EXPECT_EQ(q.w, 1.0f);
  EXPECT_THROW(parser.ReadQuaternionBlock(q), EParserError);
}

TEST(Tokenizer, SkipBlockNestsAndHonoursStrings) {
  struct Case {
    const char* text;
    const char* after;  // keyword after the block, or nullptr for a parse error
  };
  // Nesting depth is counted and braces inside strings are ignored. An unbalanced block or an
  // unclosed string is a parse error.
  const Case cases[] = {
      {"{ a { b { } } } next", "next"},
      {"{ \"}\" } next", "next"},
      {"{ x /* } y", "y"},                     // a comment inside a skipped chunk is text
      {"{ /* } */ } next", "next"},            // but one right after the brace is skipped
      {"{\n{\n}\n} next", "next"},
      {"{ { }", nullptr},
      {"{ \"unclosed }", nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    auto parser = ParserOver(c.text);
    if (!c.after) {
      EXPECT_THROW(parser.SkipBlock(), EParserError);
      continue;
    }
    EXPECT_TRUE(parser.SkipBlock());
    ASSERT_TRUE(parser.NextKeyword());
    EXPECT_EQ(parser.Keyword, c.after);
  }
}

TEST(Tokenizer, DeeplyNestedSkippedChunkNeedsNoStack) {
  // A million nested braces; the skip must finish without exhausting the call stack.
  const int depth = 1000000;
  auto parser = ParserOver(std::string(depth, '{') + std::string(depth, '}') + " next");
  EXPECT_TRUE(parser.SkipBlock());
  ASSERT_TRUE(parser.NextKeyword());
  EXPECT_EQ(parser.Keyword, "next");
}
