#include "library/FileText.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>

namespace {
class TFileDescriptor {
 public:
  explicit TFileDescriptor(int fd) : Fd(fd) {}
  ~TFileDescriptor() {
    if (Fd >= 0) close(Fd);
  }
  TFileDescriptor(const TFileDescriptor&) = delete;
  TFileDescriptor& operator=(const TFileDescriptor&) = delete;
  int Fd;
};
}  // namespace

std::string ReadFileText(const std::string& name) {
  if (name.empty() || name.find('\0') != std::string::npos) throw std::runtime_error("invalid file name");
  // O_NONBLOCK: opening a FIFO must not wait for a writer; it is refused below anyway.
  TFileDescriptor file(open(name.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
  if (file.Fd < 0) throw std::runtime_error("cannot open file");
  struct stat info;
  if (fstat(file.Fd, &info) != 0 || !S_ISREG(info.st_mode)) throw std::runtime_error("not a regular file");
  if (info.st_size >= kMaxFileBytes) throw std::runtime_error("file too large");
  std::string text;
  text.resize(static_cast<size_t>(info.st_size));
  size_t done = 0;
  while (done < text.size()) {
    const ssize_t n = read(file.Fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) throw std::runtime_error("cannot read file");
    if (n == 0) break;  // the file shrank while being read
    done += static_cast<size_t>(n);
  }
  text.resize(done);
  return text;
}
