/*
 * Builds paths into the source tree and the optional corpus, and makes temporary files and folders
 * that their destructors delete. Each temporary name is made unique from a template first, then
 * filled through ordinary streams.
 */
#include "tests/support/TestFiles.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <cstdio>
#include <fstream>
#include <stdexcept>

std::string CorpusDir() {
  const char* env = std::getenv("MORVEL_CORPUS");
  // MORVEL_CORPUS overrides the folder beside the source tree; a path that is not a directory
  // yields the empty string.
  const std::filesystem::path dir = env ? env : std::string(MORVEL_SOURCE_DIR) + "/../shared/corpus";
  return std::filesystem::is_directory(dir) ? dir.lexically_normal().string() : std::string();
}

std::string SourcePath(const std::string& relative) { return std::string(MORVEL_SOURCE_DIR) + "/" + relative; }

TTempFile::TTempFile(const std::string& bytes, const std::string& suffix) {
  std::string pattern = (std::filesystem::temp_directory_path() / ("morvel-test-XXXXXX" + suffix)).string();
  // The last suffix.size() characters are kept, so only the X's before the suffix are replaced and
  // the extension survives.
  const int fd = mkstemps(pattern.data(), static_cast<int>(suffix.size()));
  if (fd < 0) throw std::runtime_error("cannot create a temporary file");
  // Only the name is kept; the file is reopened by name below.
  close(fd);
  Name = pattern;
  std::ofstream out(Name, std::ios::binary);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

TTempFile::~TTempFile() { std::remove(Name.c_str()); }

TTempDir::TTempDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "morvel-test-XXXXXX").string();
  if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot create a temporary folder");
  Name = pattern;
}

TTempDir::~TTempDir() {
  std::error_code ignored;
  // The error_code overload keeps the destructor from throwing when removal fails.
  std::filesystem::remove_all(Name, ignored);
}

std::string TTempDir::Write(const std::string& relative, const std::string& bytes) const {
  const std::filesystem::path path = std::filesystem::path(Name) / relative;
  std::filesystem::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return path.string();
}
