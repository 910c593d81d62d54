#include "library/FileText.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

#include "anim8or/LoadErrors.h"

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

// The reason for the failure errno reports, as one line. std::generic_category's message
// is safe to call from several threads, unlike strerror.
std::string Reason(const char* what, int error) {
  return std::string(what) + ": " + std::generic_category().message(error);
}
}  // namespace

std::string ReadFileText(const std::string& name) {
  if (name.empty() || name.find('\0') != std::string::npos) throw EFileError("invalid file name");
  // O_NONBLOCK: opening a FIFO must not wait for a writer; it is refused below anyway.
  TFileDescriptor file(open(name.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
  if (file.Fd < 0) throw EFileError(Reason("cannot open the file", errno));
  struct stat info;
  if (fstat(file.Fd, &info) != 0) throw EFileError(Reason("cannot read the file", errno));
  if (S_ISDIR(info.st_mode)) throw EFileError("is a directory, not a file");
  if (!S_ISREG(info.st_mode)) throw EFileError("not a regular file");
  if (info.st_size >= kMaxFileBytes) throw ELimitExceeded("file of 2 GiB or more");
  std::string text;
  text.resize(static_cast<size_t>(info.st_size));
  size_t done = 0;
  while (done < text.size()) {
    const ssize_t n = read(file.Fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) throw EFileError(Reason("cannot read the file", errno));
    if (n == 0) break;  // the file shrank while being read
    done += static_cast<size_t>(n);
  }
  text.resize(done);
  return text;
}
