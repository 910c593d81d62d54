// Reading a scene file's bytes.
#pragma once
#include <string>

// Files at least this large are refused: columns and line numbers are 32-bit.
constexpr long long kMaxFileBytes = 0x7FFFFFFFLL;

// Returns the whole content of the regular file at the byte path name, opened read-only.
// Raises when name is not a readable regular file or is too large.
std::string ReadFileText(const std::string& name);
