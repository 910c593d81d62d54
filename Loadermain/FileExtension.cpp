/*
 * Copies the tail from the last dot and upper-cases its ASCII letters only.
 */
#include "Loadermain/FileExtension.h"

std::string UpperExtension(std::string_view name) {
  const size_t dot = name.find_last_of('.');
  if (dot == std::string_view::npos) return {};
  const size_t separator = name.find_last_of("/\\:");
  // A dot inside a directory name, as in a.b/file, is no extension.
  if (separator != std::string_view::npos && separator > dot) return {};
  std::string extension(name.substr(dot));
  for (char& c : extension)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return extension;
}
