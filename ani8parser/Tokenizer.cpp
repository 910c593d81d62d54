// The token operations of the reader: blanks and comments, keywords, literals, strings,
// numbers, points and quaternions, and skipping whole chunks.
#include <algorithm>
#include <charconv>
#include <cstring>
#include <cmath>
#include <limits>

#include "ani8parser/Ani8Parser.h"

namespace {
// The end-of-text line: one NUL, so no token can begin on it.
constexpr char kEndOfText[1] = {'\0'};
constexpr std::string_view kEndOfTextLine(kEndOfText, 1);
constexpr size_t kNoLine = std::string_view::npos;
// How much of the line a parse error quotes for programs.
constexpr size_t kExcerptLength = 40;

bool IsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
}  // namespace

TAni8Parser::TAni8Parser() : Budget(&OwnBudget) {}

void TAni8Parser::SetText(std::string text) {
  const size_t nul = text.find('\0');
  if (nul != std::string::npos) text.resize(nul);
  Text = std::move(text);
  LineIndex = 0;
  Line = {};
  Column = 0;
  LineStart = 0;
}

size_t TAni8Parser::LineEnd(size_t start) const {
  // Both breaks are searched in windows that double from a short start, so a line costs
  // time in proportion to its length however far away the other kind of break is.
  const char* text = Text.data();
  size_t window = 256;
  for (size_t at = start; at < Text.size(); at += window, window = std::min<size_t>(window * 2, 1 << 16)) {
    const size_t n = std::min(window, Text.size() - at);
    const void* lf = std::memchr(text + at, '\n', n);
    const void* cr = std::memchr(text + at, '\r', lf ? static_cast<size_t>(static_cast<const char*>(lf) - (text + at)) : n);
    if (cr) return static_cast<size_t>(static_cast<const char*>(cr) - text);
    if (lf) return static_cast<size_t>(static_cast<const char*>(lf) - text);
  }
  return Text.size();
}

void TAni8Parser::Rewind() {
  LineIndex = 0;
  Column = 1;
  if (Text.empty()) {
    LineStart = kNoLine;
    Line = kEndOfTextLine;
  } else {
    LineStart = 0;
    Line = std::string_view(Text).substr(0, LineEnd(0));
  }
}

bool TAni8Parser::AtEnd() const { return LineStart == kNoLine; }

void TAni8Parser::AdvanceLine() {
  Column = 1;
  ++LineIndex;
  if (AtEnd()) return;
  size_t next = LineStart + Line.size();  // the line break, CR LF, CR or LF
  if (next < Text.size()) next += (Text[next] == '\r' && next + 1 < Text.size() && Text[next + 1] == '\n') ? 2 : 1;
  if (next >= Text.size()) {
    LineStart = kNoLine;
    Line = kEndOfTextLine;
  } else {
    LineStart = next;
    Line = std::string_view(Text).substr(next, LineEnd(next) - next);
  }
}

void TAni8Parser::RestoreCursor(const TCursor& c) {
  LineIndex = c.LineIndex;
  LineStart = c.LineStart;
  Column = c.Column;
  Line = LineStart == kNoLine ? kEndOfTextLine
                              : std::string_view(Text).substr(LineStart, LineEnd(LineStart) - LineStart);
}

char TAni8Parser::NextLineChar() {
  while (Column > static_cast<int32_t>(Line.size())) AdvanceLine();
  return Line[static_cast<size_t>(Column - 1)];
}

void TAni8Parser::SkipBlanksAndComments() {
  auto atCommentStart = [this] {
    const size_t i = static_cast<size_t>(Column - 1);
    return Column >= 1 && i + 1 < Line.size() && Line[i] == '/' && Line[i + 1] == '*';
  };
  for (;;) {
    if (atCommentStart()) {
      Column += 2;
      for (;;) {
        const char c = CurrentChar();
        if (AtEnd()) ParseError();
        ++Column;
        if (c != '*') continue;
        if (Column <= static_cast<int32_t>(Line.size()) && Line[static_cast<size_t>(Column - 1)] == '/') {
          ++Column;
          break;
        }
      }
    }
    while (CurrentChar() == ' ') ++Column;
    if (!atCommentStart()) return;
  }
}

bool TAni8Parser::IsIdentChar() const {
  return Column >= 1 && Column <= static_cast<int32_t>(Line.size()) &&
         IsLetter(Line[static_cast<size_t>(Column - 1)]);
}

namespace {
// The run of characters from the cursor that pass test, within the line.
template <typename Test>
std::string_view TakeRun(std::string_view line, int32_t& column, Test test) {
  const char* begin = line.data() + (column - 1);
  const char* end = line.data() + line.size();
  const char* p = begin;
  while (p < end && test(*p)) ++p;
  column += static_cast<int32_t>(p - begin);
  return {begin, static_cast<size_t>(p - begin)};
}
}  // namespace

std::string_view TAni8Parser::ReadIdentChars() { return TakeRun(Line, Column, IsLetter); }

std::string_view TAni8Parser::ReadDigits() { return TakeRun(Line, Column, IsDigit); }

bool TAni8Parser::NextKeyword() {
  Keyword = {};
  SkipBlanks();
  if (!IsIdentChar()) return false;
  const int32_t start = Column;
  do {
    ReadIdentChars();
    ReadDigits();
  } while (IsIdentChar());
  Keyword = Line.substr(static_cast<size_t>(start - 1), static_cast<size_t>(Column - start));
  return true;
}

void TAni8Parser::ParseError() const {
  std::string message = "Parser error in line ";
  message += std::to_string(int64_t(LineIndex) + 1);
  // "colum", not "column": the message has always been spelled so, and callers match on it.
  message += ", colum ";
  message += std::to_string(Column);
  message += "\r\n";
  message += Line;
  std::string text, keyword;
  if (!AtEnd() && Column >= 1 && static_cast<size_t>(Column - 1) <= Line.size()) {
    const char* cursor = Line.data() + (Column - 1);
    text = Line.substr(static_cast<size_t>(Column - 1), kExcerptLength);
    if (!Keyword.empty() && Keyword.data() + Keyword.size() == cursor) keyword = Keyword;
  }
  throw EParserError(message, int64_t(LineIndex) + 1, Column, std::move(text), std::move(keyword));
}

std::string TAni8Parser::ReadString() {
  Expect("\"");
  const size_t start = static_cast<size_t>(Column - 1);  // index just after the opening quote
  for (size_t i = start; i < Line.size(); ++i) {
    if (Line[i] == '"' && Line[i - 1] != '\\') {
      Column = static_cast<int32_t>(i + 2);
      return std::string(Line.substr(start, i - start));
    }
  }
  Column = static_cast<int32_t>(Line.size() + 1);
  ParseError();
}

std::string TAni8Parser::ReadStringBlock() {
  Expect("{");
  std::string s = ReadString();
  Expect("}");
  return s;
}

int32_t TAni8Parser::ReadIntChecked() {
  SkipBlanks();
  const int32_t start = Column;
  const std::string_view digits = ReadDigits();
  int64_t value = 0;
  for (const char c : digits) {
    value = value * 10 + (c - '0');
    if (value > std::numeric_limits<int32_t>::max()) break;
  }
  if (digits.empty() || value > std::numeric_limits<int32_t>::max())
    throw EConvertError("'" + std::string(digits) + "' is not a valid integer value", int64_t(LineIndex) + 1, start);
  return static_cast<int32_t>(value);
}

int32_t TAni8Parser::ReadIntBlock() {
  Expect("{");
  const int32_t v = ReadInt();
  Expect("}");
  return v;
}

float TAni8Parser::ReadFloat() {
  SkipBlanks();
  const int32_t start = Column;
  auto at = [this](char c) {
    return Column <= static_cast<int32_t>(Line.size()) && Line[static_cast<size_t>(Column - 1)] == c;
  };
  const bool negative = at('-');
  if (negative) ++Column;
  const std::string_view whole = ReadDigits();
  std::string_view fraction;
  bool point = false;
  if (at('.')) {
    point = true;
    ++Column;
    fraction = ReadDigits();
  }
  const std::string_view text = Line.substr(static_cast<size_t>(start - 1), static_cast<size_t>(Column - start));
  if (whole.empty() && fraction.empty()) {
    if (!point) throw EConvertError("'" + std::string(text) + "' is not a valid floating point value", int64_t(LineIndex) + 1, start);
    return negative ? -0.0f : 0.0f;
  }
  float value = 0;
  const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
  if (result.ec == std::errc::result_out_of_range) {
    // Too large gives an infinity, too small a zero, as an unchecked conversion does.
    const bool large = whole.find_first_not_of('0') != std::string_view::npos;
    value = large ? std::numeric_limits<float>::infinity() : 0.0f;
    if (negative) value = -value;
  } else if (result.ec != std::errc() || result.ptr != text.data() + text.size()) {
    throw EConvertError("'" + std::string(text) + "' is not a valid floating point value", int64_t(LineIndex) + 1, start);
  }
  return value;
}

float TAni8Parser::ReadFloatBlock() {
  Expect("{");
  const float v = ReadFloat();
  Expect("}");
  return v;
}

void TAni8Parser::ReadPoint(TVector3& p) {
  Expect("(");
  p.x = ReadFloat();
  p.y = ReadFloat();
  p.z = ReadFloat();
  Expect(")");
}

void TAni8Parser::ReadPointBlock(TVector3& p) {
  Expect("{");
  ReadPoint(p);
  Expect("}");
}

void TAni8Parser::ReadQuaternionBlock(TQuaternion& q) {
  Expect("{");
  const bool parenthesised = TryMatch("(");
  q.x = ReadFloat();
  q.y = ReadFloat();
  q.z = ReadFloat();
  q.w = ReadFloat();
  if (parenthesised) Expect(")");
  Expect("}");
}

// Iterative, so hostile nesting cannot exhaust the stack. Inside a skipped chunk only
// braces and quoted strings count; comments are skipped only right after an opening brace.
bool TAni8Parser::SkipBlock() {
  Expect("{");
  SkipBlanks();
  int64_t depth = 1;
  for (;;) {
    const char c = CurrentChar();
    if (AtEnd()) ParseError();
    if (c == '}') {
      ++Column;
      if (--depth == 0) return true;
    } else if (c == '"') {
      ReadString();
    } else if (c == '{') {
      ++Column;
      SkipBlanks();
      ++depth;
    } else {
      ++Column;
    }
  }
}
