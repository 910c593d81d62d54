// Loading small .an8 texts through the C++ API, and the shapes the API tests share.
#pragma once
#include <string>

#include "morvel/Scene.h"

// Loads text from a temporary file through morvel::Load.
morvel::LoadResult LoadText(const std::string& text);
// An object chunk holding one cube of the given scale and one division per side.
std::string BoxObject(const std::string& name, float x, float y, float z, const std::string& base = "");
