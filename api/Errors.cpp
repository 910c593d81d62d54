/*
 * Maps the exception being handled to an Error by rethrowing it and catching it by type. The Error
 * carries a kind, a message and, for parse errors, a line and column. The outer noexcept wrapper
 * falls back to a bare Limit.
 */
#include "api/Errors.h"

#include <climits>
#include <new>
#include <stdexcept>
#include <string>

#include "ani8parser/Ani8Parser.h"
#include "anim8or/LoadErrors.h"
#include "library/FileText.h"

namespace morvel {

namespace {
// Lines past INT_MAX are reported as INT_MAX.
int LineNumber(int64_t line) { return line > INT_MAX ? INT_MAX : static_cast<int>(line); }

// A quoted excerpt with control characters shown as spaces, so the message stays one line.
std::string Quoted(const std::string& text) {
  std::string quoted = "\"";
  for (const char c : text) quoted += static_cast<unsigned char>(c) < 0x20 ? ' ' : c;
  return quoted + "\"";
}

Error Reason() {
  Error e;
  try {
    // Catch order matters: length_error and bad_alloc must come before std::exception, which would
    // otherwise report them as Invalid.
    throw;
  } catch (const EParserError& parse) {
    e.Kind = ErrorKind::Parse;
    e.Line = LineNumber(parse.Line);
    e.Column = parse.Column;
    // The message names the keyword if there is one, else the unexpected text, else the end of
    // input.
    if (!parse.Keyword.empty()) e.Message = "unknown or misplaced " + Quoted(parse.Keyword);
    else if (!parse.Text.empty()) e.Message = "unexpected text " + Quoted(parse.Text);
    else e.Message = "unexpected end of the text";
  } catch (const EConvertError& number) {
    e.Kind = ErrorKind::Parse;
    e.Line = LineNumber(number.Line);
    e.Column = number.Column;
    e.Message = number.what();
  } catch (const EFileError& io) {
    e.Kind = ErrorKind::Io;
    e.Message = io.what();
  } catch (const ENameNotFound& name) {
    e.Kind = ErrorKind::Unresolved;
    e.Message = name.what();
    e.Name = name.Name;
  } catch (const std::length_error& limit) {
    e.Kind = ErrorKind::Limit;
    e.Message = limit.what();
  } catch (const std::bad_alloc&) {
    e.Kind = ErrorKind::Limit;
    e.Message = "not enough memory";
  } catch (const std::exception& other) {
    e.Kind = ErrorKind::Invalid;
    e.Message = other.what();
  } catch (...) {
    e.Kind = ErrorKind::Invalid;
    e.Message = "unknown failure";
  }
  return e;
}
}  // namespace

Error ErrorOfCurrentException() noexcept {
  try {
    return Reason();
  } catch (...) {
    Error e;
    e.Kind = ErrorKind::Limit;
    return e;
  }
}

}  // namespace morvel
