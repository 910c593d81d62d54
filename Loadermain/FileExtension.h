// The extension test of dropped file names.
#pragma once
#include <string>
#include <string_view>

// The text from the last "." that stands after the last "/", "\" and ":", the dot
// included, with a to z upper-cased; empty when there is no such dot.
std::string UpperExtension(std::string_view name);
