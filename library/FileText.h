// Reading a scene file's bytes.
#pragma once
#include <stdexcept>
#include <string>

// The file cannot be opened or read, or is not a regular file.
class EFileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Files at least this large are refused: columns and line numbers are 32-bit.
constexpr long long kMaxFileBytes = 0x7FFFFFFFLL;

// Returns the whole content of the regular file at the byte path name, opened read-only.
// Raises EFileError when name is not a readable regular file, ELimitExceeded when it is
// too large.
std::string ReadFileText(const std::string& name);
