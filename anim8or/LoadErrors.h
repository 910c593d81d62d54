// The failures of a load that a caller may want to tell apart, beyond the reader's parse
// error (ani8parser/Ani8Parser.h) and the file's own (library/FileText.h). Each is still a
// std:: exception of the kind it was before, so code that catches those keeps working.
#pragma once
#include <stdexcept>
#include <string>

// A name the file uses matches nothing the load cannot do without; Name is that name.
class ENameNotFound : public std::runtime_error {
 public:
  ENameNotFound(const std::string& message, std::string name)
      : std::runtime_error(message), Name(std::move(name)) {}
  std::string Name;
};

// A bound that protects the load (memory, work, file size) would be exceeded.
class ELimitExceeded : public std::length_error {
 public:
  using std::length_error::length_error;
};
