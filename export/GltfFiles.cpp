#include "export/GltfFiles.h"

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <random>
#include <system_error>

namespace morvel {
namespace fs = std::filesystem;

namespace {
fs::path FolderOf(const std::string& path) {
  const fs::path folder = fs::path(path).parent_path();
  return folder.empty() ? fs::path(".") : folder;
}

std::string Reason(int error) { return std::strerror(error); }

bool WriteAll(int fd, const std::string& bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += size_t(n);
  }
  return true;
}

// A hidden name beside path: its folder, a dot, its file name and the suffix. Built by
// appending, as GCC 12 at -O3 wrongly warns of overlap in `"." + std::string`.
std::string HiddenBeside(const std::string& path, const char* suffix) {
  std::string name = ".";
  name += fs::path(path).filename().string();
  name += suffix;
  return (FolderOf(path) / name).string();
}

// Creates a new file beside path under a name of its own, with the permissions a new file
// gets (mkstemp would give 0600); returns its descriptor, -1 with errno on failure.
int CreateTemporary(const std::string& path, std::string& temporary) {
  std::random_device random;
  const std::string prefix = HiddenBeside(path, ".");
  for (int attempt = 0; attempt < 100; ++attempt) {
    temporary = prefix + std::to_string(random());
    const int fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

// A temporary folder beside path, removed with its content when the object goes.
class TemporaryFolder {
 public:
  explicit TemporaryFolder(const std::string& path) {
    std::string pattern = HiddenBeside(path, ".XXXXXX");
    if (mkdtemp(pattern.data())) Path = pattern;
    else Error = errno;
  }
  ~TemporaryFolder() {
    std::error_code ignored;
    if (!Path.empty()) fs::remove_all(Path, ignored);
  }
  TemporaryFolder(const TemporaryFolder&) = delete;
  TemporaryFolder& operator=(const TemporaryFolder&) = delete;

  fs::path Path;
  int Error = 0;
};
}  // namespace

std::string SafeFileName(const std::string& name) {
  std::string safe = name;
  for (char& c : safe) {
    const bool kept =
        (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '-' || c == '_';
    if (!kept) c = '_';
  }
  return safe;
}

bool WriteFileSafely(const std::string& path, const std::string& bytes, std::string& why) {
  std::string temporary;
  const int fd = CreateTemporary(path, temporary);
  if (fd < 0) {
    why = "cannot write in " + FolderOf(path).string() + ": " + Reason(errno);
    return false;
  }
  const bool written = WriteAll(fd, bytes);
  const int writeError = errno;
  const bool closed = close(fd) == 0;
  std::error_code error;
  if (written && closed) fs::rename(temporary, path, error);
  if (!written || !closed || error) {
    why = "cannot write " + path + ": " + (error ? error.message() : Reason(writeError));
    fs::remove(temporary, error);
    return false;
  }
  return true;
}

bool WriteGltfFiles(tinygltf::Model& model, const std::vector<BesideFile>& beside, const std::string& path,
                    std::string& why) {
  const TemporaryFolder folder(path);
  if (folder.Path.empty()) {
    why = "cannot write in " + FolderOf(path).string() + ": " + Reason(folder.Error);
    return false;
  }
  const std::string name = fs::path(path).filename().string();
  std::vector<std::string> names;  // the files to move, the .gltf file last
  for (const BesideFile& file : beside) {
    const std::string bytes(file.Bytes.begin(), file.Bytes.end());
    if (!WriteFileSafely((folder.Path / file.Name).string(), bytes, why)) return false;
    names.push_back(file.Name);
  }
  if (!model.buffers.empty()) {
    model.buffers[0].uri = SafeFileName(fs::path(path).stem().string()) + ".bin";
    names.push_back(model.buffers[0].uri);
  }
  names.push_back(name);
  tinygltf::TinyGLTF writer;
  // The images are files of their own already: the writer keeps their URIs.
  writer.SetImageWriter(nullptr, nullptr);
  if (!writer.WriteGltfSceneToFile(&model, (folder.Path / name).string(), false, false, true, false)) {
    why = "cannot write " + path;
    return false;
  }
  // Renaming onto a folder fails: find that out before any file is moved.
  for (const std::string& file : names)
    if (fs::is_directory(FolderOf(path) / file)) {
      why = "cannot write " + (FolderOf(path) / file).string() + ": a folder of that name is there";
      return false;
    }
  for (const std::string& file : names) {
    std::error_code error;
    fs::rename(folder.Path / file, FolderOf(path) / file, error);
    if (error) {
      why = "cannot write " + (FolderOf(path) / file).string() + ": " + error.message();
      return false;
    }
  }
  return true;
}

}  // namespace morvel
