// A parser over a given text with its cursor at the start, as the document reader places it.
#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "ani8parser/Ani8Parser.h"

inline TAni8Parser ParserOver(const std::string& text) {
  TAni8Parser parser;
  parser.SetText(text);
  parser.Rewind();
  return parser;
}

// The message of the parse error that f raises, or "" if it raises none.
template <typename F>
std::string ParseErrorOf(F&& f) {
  try {
    f();
  } catch (const EParserError& e) {
    return e.what();
  }
  return "";
}

// A face's list as a vector, to compare.
inline std::vector<int32_t> Listed(std::span<const int32_t> list) { return {list.begin(), list.end()}; }

// The scene that the document reader makes of text, before any later load step.
inline std::unique_ptr<TAni8File> ReadScene(const std::string& text) {
  auto file = std::make_unique<TAni8File>();
  auto parser = ParserOver(text);
  parser.ReadDocument(*file);
  return file;
}
