#include "platform/ProfileStorage.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <system_error>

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
  // Closes now and says whether the close reported an error (a late write error shows up here).
  bool Close() {
    const int fd = fd_;
    fd_ = -1;
    return ::close(fd) == 0;
  }

 private:
  int fd_;
};

bool WriteAll(int fd, std::string_view bytes) {
  int interruptions = 0;
  while (!bytes.empty()) {
    const std::size_t chunk = std::min<std::size_t>(bytes.size(), std::size_t{1} << 20);
    const ssize_t written = ::write(fd, bytes.data(), chunk);
    if (written > 0) {
      bytes.remove_prefix(static_cast<std::size_t>(written));
    } else if (written < 0 && errno == EINTR && ++interruptions < kMaxInterruptions) {
      continue;
    } else {
      return false;  // disk full, quota, I/O error, or a write that makes no progress
    }
  }
  return true;
}

// A symbolic link is written through, so that a settings file kept elsewhere and linked into
// the settings folder stays where the user put it.
std::filesystem::path WriteTarget(const std::string& path) {
  struct stat linkInfo {};
  if (::lstat(path.c_str(), &linkInfo) == 0 && S_ISLNK(linkInfo.st_mode)) {
    if (char* real = ::realpath(path.c_str(), nullptr)) {
      std::filesystem::path resolved(real);
      std::free(real);
      return resolved;
    }
  }
  return std::filesystem::path(path);
}

// Creates a new temporary file beside `target`; its name is unique to this process and call.
FileDescriptor CreateTemporaryBeside(const std::filesystem::path& folder,
                                     const std::filesystem::path& target, std::string& tempPath) {
  static std::atomic<unsigned> sequence{0};
  for (int attempt = 0; attempt < 100; ++attempt) {
    const std::string name = "." + target.filename().string() + "." + std::to_string(::getpid()) +
                             "-" + std::to_string(sequence.fetch_add(1)) + ".tmp";
    tempPath = (folder / name).string();
    // 0666 lets the umask decide the permissions of a new file, as for any file the user makes.
    const int fd =
        ::open(tempPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
    if (fd >= 0) return FileDescriptor(fd);
    if (errno != EEXIST) break;
  }
  tempPath.clear();
  return FileDescriptor(-1);
}

void SyncFolder(const std::filesystem::path& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);  // best effort: the new file is complete whatever this answers
  ::close(fd);
}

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
  const std::filesystem::path target = WriteTarget(path);
  std::filesystem::path folder = target.parent_path();
  if (folder.empty()) folder = ".";

  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (error) return false;

  struct stat old {};
  const bool replacing = ::stat(target.c_str(), &old) == 0;
  if (replacing && !S_ISREG(old.st_mode)) return false;  // never put a file in a folder's place

  std::string tempPath;
  FileDescriptor temp = CreateTemporaryBeside(folder, target, tempPath);
  if (!temp.Valid()) return false;

  if (replacing) {
    // The new file takes the old one's place, so it takes its permissions (and, for the
    // administrator editing someone's file, its owner) too. Failing that is not worth failing
    // the write for.
    ::fchmod(temp.Get(), old.st_mode & 07777);
    if (::geteuid() == 0 && (old.st_uid != 0 || old.st_gid != 0)) {
      [[maybe_unused]] const int ignored = ::fchown(temp.Get(), old.st_uid, old.st_gid);
    }
  }

  const bool written = WriteAll(temp.Get(), bytes) && ::fsync(temp.Get()) == 0;
  const bool closed = temp.Close();
  if (!written || !closed || ::rename(tempPath.c_str(), target.c_str()) != 0) {
    ::unlink(tempPath.c_str());
    return false;
  }
  SyncFolder(folder);
  return true;
}

}  // namespace vortema::platform
