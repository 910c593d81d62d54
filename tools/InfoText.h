// What `morvel info` prints for a loaded file, as text for people.
#pragma once
#include <iosfwd>
#include <string>

#include "morvel/Scene.h"

// Prints path and what scene holds: objects and their components, figures, sequences,
// scenes, materials, textures, what is shown first and its bounds.
void PrintInfo(std::ostream& out, const std::string& path, const morvel::Scene& scene);
// The failure line: "path:LINE:COLUMN: message" when the reason has a place, else
// "path: message".
std::string FailureLine(const std::string& path, const morvel::Error& error);
