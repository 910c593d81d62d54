// The token operations of the reader: blanks and comments, keywords, literals, strings,
// numbers, points and quaternions, and skipping whole chunks.
#include <algorithm>
#include <bit>
#include <charconv>
#include <cstring>
#include <cmath>
#include <limits>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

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
  // Either break ends the line: both are looked for in one pass, sixteen bytes at a time
  // where the machine can, so a line costs time in proportion to its length.
  const char* text = Text.data();
  const size_t size = Text.size();
  size_t at = start;
#ifdef __SSE2__
  const __m128i lf = _mm_set1_epi8('\n'), cr = _mm_set1_epi8('\r');
  for (; at + 16 <= size; at += 16) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + at));
    const unsigned breaks = static_cast<unsigned>(
        _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(bytes, lf), _mm_cmpeq_epi8(bytes, cr))));
    if (breaks != 0) return at + static_cast<size_t>(std::countr_zero(breaks));
  }
#endif
  for (; at < size; ++at)
    if (text[at] == '\n' || text[at] == '\r') return at;
  return size;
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
  const char* const begin = Line.data() + (Column - 1);
  const char* const end = Line.data() + Line.size();
  const char* p = begin;
  const bool negative = p < end && *p == '-';
  if (negative) ++p;
  // The digits are gathered as one integer on the way: most numbers in a file are short.
  uint64_t mantissa = 0;
  const char* const whole = p;
  for (; p < end && IsDigit(*p); ++p) mantissa = mantissa * 10 + uint64_t(*p - '0');
  const std::string_view wholeDigits(whole, static_cast<size_t>(p - whole));
  const bool point = p < end && *p == '.';
  const char* const fraction = point ? ++p : p;
  for (; p < end && IsDigit(*p); ++p) mantissa = mantissa * 10 + uint64_t(*p - '0');
  const size_t fractionDigits = static_cast<size_t>(p - fraction), digits = wholeDigits.size() + fractionDigits;
  Column += static_cast<int32_t>(p - begin);
  const std::string_view text(begin, static_cast<size_t>(p - begin));
  if (digits == 0) {
    if (!point) throw EConvertError("'" + std::string(text) + "' is not a valid floating point value", int64_t(LineIndex) + 1, start);
    return negative ? -0.0f : 0.0f;
  }
  // A mantissa and a power of ten that a float holds exactly give the correctly rounded
  // value in one division: the value the full conversion gives.
  constexpr float kPowersOfTen[] = {1e0f, 1e1f, 1e2f, 1e3f, 1e4f, 1e5f, 1e6f, 1e7f, 1e8f, 1e9f, 1e10f};
  if (digits <= 19 && mantissa <= (uint64_t(1) << 24) && fractionDigits <= 10) {
    const float value = static_cast<float>(mantissa) / kPowersOfTen[fractionDigits];
    return negative ? -value : value;
  }
  float value = 0;
  const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
  if (result.ec == std::errc::result_out_of_range) {
    // Too large gives an infinity, too small a zero, as an unchecked conversion does.
    const bool large = wholeDigits.find_first_not_of('0') != std::string_view::npos;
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
