#include "platform/ProfileStorage.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "platform/ReplacingFile.hpp"

namespace vortema::platform {
namespace {

// A system call interrupted by a signal is retried, but not forever.
constexpr int kMaxInterruptions = 1000;

class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) : fd_(fd) {}
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  ~FileDescriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  int Get() const { return fd_; }
  bool Valid() const { return fd_ >= 0; }

 private:
  int fd_;
};

}  // namespace

ProfileReadResult ReadProfileBytes(const std::string& path, std::string& bytes) {
  bytes.clear();
  // Non-blocking, so that a pipe at that path cannot hang the program on open.
  FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
  if (!file.Valid()) {
    return (errno == ENOENT || errno == ENOTDIR) ? ProfileReadResult::Missing
                                                 : ProfileReadResult::Failed;
  }
  struct stat info {};
  if (::fstat(file.Get(), &info) != 0 || !S_ISREG(info.st_mode)) return ProfileReadResult::Failed;
  // One allocation for the usual file; a size that is a lie (a sparse giant, a file growing
  // meanwhile) only costs more allocations as the bytes really come.
  constexpr off_t kMostReserved = off_t{256} << 20;
  bytes.reserve(static_cast<std::size_t>(std::min(info.st_size, kMostReserved)));

  char buffer[1 << 16];
  int interruptions = 0;
  for (;;) {
    const ssize_t count = ::read(file.Get(), buffer, sizeof buffer);
    if (count > 0) {
      bytes.append(buffer, static_cast<std::size_t>(count));
    } else if (count == 0) {
      return ProfileReadResult::Read;
    } else if (errno == EINTR && ++interruptions < kMaxInterruptions) {
      continue;
    } else {
      bytes.clear();
      return ProfileReadResult::Failed;
    }
  }
}

bool ReplaceProfileBytes(const std::string& path, std::string_view bytes) {
  return ReplaceFileBytes(path, bytes, ReplacingFile::Folder::Create);
}

}  // namespace vortema::platform
