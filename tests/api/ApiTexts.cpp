/*
 * Builds small .an8 texts and loads them from a temporary file, so the API tests can check
 * morvel::Load on inline text.
 */
#include "tests/api/ApiTexts.h"

#include <sstream>

#include "tests/support/TestFiles.h"

// The temporary file is removed only after Load has returned its result.
morvel::LoadResult LoadText(const std::string& text) {
  TTempFile file(text);
  return morvel::Load(file.Path());
}

std::string BoxObject(const std::string& name, float x, float y, float z, const std::string& base) {
  std::ostringstream text;
  text << "object { \"" << name << "\" cube { " << base << " scale { " << x << ' ' << y << ' ' << z
       << " } divisions { 1 1 1 } } }\n";
  return text.str();
}
