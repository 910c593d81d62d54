/*
 * Resolves a texture's written path to an existing regular file. It undoes the escapes, turns
 * backslashes into slashes and tries the path itself where this system can read it. Failing that,
 * it falls back to the path's base name in the .an8 file's folder.
 */
#include "anim8or/TexturePaths.h"

#include <sys/stat.h>

#include <algorithm>

namespace {
bool IsRegularFile(const std::string& path) {
  struct stat info;
  return !path.empty() && stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

bool HasDriveLetter(const std::string& path) {
  return path.size() >= 2 && path[1] == ':' &&
         ((path[0] >= 'A' && path[0] <= 'Z') || (path[0] >= 'a' && path[0] <= 'z'));
}

// The .an8 file's folder with its trailing slash, or "" for a bare file name.
std::string FolderOf(const std::string& an8Path) {
  const size_t slash = an8Path.rfind('/');
  return slash == std::string::npos ? std::string() : an8Path.substr(0, slash + 1);
}
}  // namespace

std::string UnescapedTexturePath(std::string_view written) {
  std::string path;
  path.reserve(written.size());
  for (size_t i = 0; i < written.size(); ++i) {
    // Only a backslash before a backslash or a quote is dropped, so a doubled backslash becomes
    // one and a lone one stays.
    if (written[i] == '\\' && i + 1 < written.size() && (written[i + 1] == '\\' || written[i + 1] == '"')) ++i;
    path += written[i];
  }
  return path;
}

std::string FindTextureImage(std::string_view written, const std::string& an8Path) {
  std::string path = UnescapedTexturePath(written);
  std::replace(path.begin(), path.end(), '\\', '/');
  if (path.empty()) return {};
  const std::string folder = FolderOf(an8Path);
  const bool windowsAbsolute = HasDriveLetter(path) || path.starts_with("//");
  std::string candidate;
  // A drive-letter or double-slash path gets no first candidate unless it is Z: followed by a
  // slash, which maps Z:/home/t.png to /home/t.png; an empty candidate is never a regular file.
  if (!windowsAbsolute && path[0] != '/') candidate = folder + path;
  else if (path[0] == '/' && !path.starts_with("//")) candidate = path;
  else if (HasDriveLetter(path) && (path[0] == 'Z' || path[0] == 'z') && path.size() > 2 && path[2] == '/')
    candidate = path.substr(2);
  if (IsRegularFile(candidate)) return candidate;
  // A colon also ends the folder part, so C:t.png gives the base t.png.
  const size_t slash = path.find_last_of("/:");
  const std::string base = slash == std::string::npos ? path : path.substr(slash + 1);
  if (base.empty()) return {};
  candidate = folder + base;
  return IsRegularFile(candidate) ? candidate : std::string();
}
