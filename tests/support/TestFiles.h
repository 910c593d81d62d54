// Paths and temporary files for tests.
#pragma once
#include <string>

// The folder of real .an8 files written by others, or "" when it is not there.
std::string CorpusDir();
// A path inside the project's source tree.
std::string SourcePath(const std::string& relative);

// A file with the given bytes, removed when the object goes.
class TTempFile {
 public:
  explicit TTempFile(const std::string& bytes, const std::string& suffix = ".an8");
  ~TTempFile();
  TTempFile(const TTempFile&) = delete;
  TTempFile& operator=(const TTempFile&) = delete;
  const std::string& Path() const { return Name; }

 private:
  std::string Name;
};

// An empty folder, removed with everything in it when the object goes.
class TTempDir {
 public:
  TTempDir();
  ~TTempDir();
  TTempDir(const TTempDir&) = delete;
  TTempDir& operator=(const TTempDir&) = delete;
  const std::string& Path() const { return Name; }
  // Writes bytes to the file at relative inside the folder, making its folders; returns
  // its path.
  std::string Write(const std::string& relative, const std::string& bytes) const;

 private:
  std::string Name;
};
