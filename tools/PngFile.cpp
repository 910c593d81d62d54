/*
 * Encodes RGBA bytes to PNG in memory, then writes them to a temporary file in the target's
 * folder. That file is renamed over the target only after a complete write, a permission change,
 * fsync and close. TTemporaryFile owns both the descriptor and the name: its destructor closes a
 * descriptor that is still open and deletes the file unless RenameTo succeeded, so any throw after
 * creation cleans up. Write must come before RenameTo.
 */
#include "tools/PngFile.h"

#include <fcntl.h>
#include <stb_image_write.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <stdexcept>

namespace {
// Callback for stbi_write_png_to_func; context is the &png vector, and each chunk the encoder
// emits is appended in order.
void AppendBytes(void* context, void* data, int size) {
  auto* out = static_cast<std::vector<uint8_t>*>(context);
  const auto* bytes = static_cast<const uint8_t*>(data);
  out->insert(out->end(), bytes, bytes + size);
}

std::runtime_error SystemError(const std::string& what) { return std::runtime_error(what + ": " + std::strerror(errno)); }

// Removes the temporary file unless it was renamed into place.
class TTemporaryFile {
 public:
  explicit TTemporaryFile(const std::string& target) {
    const std::filesystem::path folder = std::filesystem::path(target).parent_path();
    // A bare file name has an empty parent, so "." is used. Keeping the temporary beside the
    // target lets std::rename replace it within one folder. The 4 passed to mkstemps keeps the
    // ".png" suffix after the six X's.
    Name = ((folder.empty() ? std::filesystem::path(".") : folder) / ".morvel-XXXXXX.png").string();
    Fd = mkstemps(Name.data(), 4);
    if (Fd < 0) throw SystemError("cannot create a file beside " + target);
  }
  ~TTemporaryFile() {
    if (Fd >= 0) close(Fd);
    if (!Kept) std::remove(Name.c_str());
  }
  TTemporaryFile(const TTemporaryFile&) = delete;
  TTemporaryFile& operator=(const TTemporaryFile&) = delete;

  void Write(const std::vector<uint8_t>& bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
      const ssize_t n = ::write(Fd, bytes.data() + done, bytes.size() - done);
      // A write interrupted by a signal is retried; any other result of zero or less stops with
      // errno's reason.
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) throw SystemError("cannot write " + Name);
      done += static_cast<size_t>(n);
    }
    // mkstemps gives the owner alone access; a picture is for everyone to read.
    if (fchmod(Fd, 0644) != 0 || fsync(Fd) != 0) throw SystemError("cannot write " + Name);
    // Fd is cleared before close, so the destructor never closes it a second time, even when close
    // fails.
    const int fd = Fd;
    Fd = -1;
    if (close(fd) != 0) throw SystemError("cannot write " + Name);
  }
  void RenameTo(const std::string& target) {
    if (std::rename(Name.c_str(), target.c_str()) != 0) throw SystemError("cannot write " + target);
    // Set only after a successful rename; a failed rename leaves Kept false, and the destructor
    // removes the temporary.
    Kept = true;
  }

 private:
  std::string Name;
  int Fd = -1;
  bool Kept = false;
};
}  // namespace

void WritePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba) {
  // The size check guarantees the encoder reads exactly width * height * 4 bytes with a stride of
  // width * 4: a 2x3 picture needs 24 bytes.
  if (width <= 0 || height <= 0 || rgba.size() != static_cast<size_t>(width) * static_cast<size_t>(height) * 4)
    throw std::invalid_argument("no picture to write");
  std::vector<uint8_t> png;
  if (!stbi_write_png_to_func(AppendBytes, &png, width, height, 4, rgba.data(), width * 4))
    throw std::runtime_error("cannot encode the picture as PNG");
  TTemporaryFile file(path);
  file.Write(png);
  file.RenameTo(path);
}
