#include "platform/ReplacingFile.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace vortema::platform {
namespace {

// A system call interrupted by a signal is retried, but not forever.
constexpr int kMaxInterruptions = 1000;
// Bytes gathered before they go to the file.
constexpr std::size_t kBufferSize = std::size_t{1} << 16;

// A symbolic link is written through, so that a file kept elsewhere and linked into place stays
// where the user put it.
std::string WriteTarget(const std::string& path) {
  struct stat linkInfo {};
  if (::lstat(path.c_str(), &linkInfo) == 0 && S_ISLNK(linkInfo.st_mode)) {
    if (char* real = ::realpath(path.c_str(), nullptr)) {
      std::string resolved(real);
      std::free(real);
      return resolved;
    }
  }
  return path;
}

// Creates a new temporary file beside `target`; its name is unique to this process and call.
// Answers the descriptor, or -1 with errno set.
int CreateTemporaryBeside(const std::filesystem::path& folder, const std::filesystem::path& target,
                          std::string& tempPath) {
  static std::atomic<unsigned> sequence{0};
  for (int attempt = 0; attempt < 100; ++attempt) {
    const std::string name = "." + target.filename().string() + "." + std::to_string(::getpid()) +
                             "-" + std::to_string(sequence.fetch_add(1)) + ".tmp";
    tempPath = (folder / name).string();
    // 0666 lets the umask decide the permissions of a new file, as for any file the user makes.
    const int fd =
        ::open(tempPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
    if (fd >= 0) return fd;
    if (errno != EEXIST) break;
  }
  const int error = errno;
  tempPath.clear();
  errno = error;
  return -1;
}

void SyncFolder(const std::filesystem::path& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);  // best effort: the new file is complete whatever this answers
  ::close(fd);
}

// Replacing a file through a rename needs only the folder's permission, which would let the
// program overwrite a file the user has marked read-only: the mark is honoured here, as writing
// into the file would honour it. Its owner's write bit is the mark, which binds the administrator
// too; for anyone else the system says whether they may write the file.
bool MarkedReadOnly(const std::string& target, const struct stat& info) {
  if ((info.st_mode & S_IWUSR) == 0) return true;
  return ::geteuid() != 0 && ::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0 &&
         errno == EACCES;
}

std::filesystem::path FolderOf(const std::string& target) {
  std::filesystem::path folder = std::filesystem::path(target).parent_path();
  if (folder.empty()) folder = ".";
  return folder;
}

}  // namespace

std::string ErrorText(int error) { return std::generic_category().message(error); }

ReplacingFile::ReplacingFile(const std::string& path, Folder folder)
    : path_(path), target_(WriteTarget(path)) {
  const std::filesystem::path where = FolderOf(target_);
  if (folder == Folder::Create) {
    std::error_code made;
    std::filesystem::create_directories(where, made);
    if (made) {
      Fail(made.value());
      return;
    }
  }

  struct stat old {};
  replacing_ = ::stat(target_.c_str(), &old) == 0;
  // Never put a file in the place of a folder, a pipe or a device.
  if (replacing_ && !S_ISREG(old.st_mode)) {
    Fail(S_ISDIR(old.st_mode) ? EISDIR : EEXIST);
    return;
  }
  if (replacing_ && MarkedReadOnly(target_, old)) {
    Fail(EACCES);
    return;
  }

  fd_ = CreateTemporaryBeside(where, std::filesystem::path(target_), temp_);
  if (fd_ < 0) {
    Fail(errno);
    return;
  }
  if (replacing_) {
    // The new file takes the old one's place, so it takes its permissions (and, for the
    // administrator editing someone's file, its owner) too. Failing that is not worth failing
    // the write for.
    ::fchmod(fd_, old.st_mode & 07777);
    if (::geteuid() == 0 && (old.st_uid != 0 || old.st_gid != 0)) {
      [[maybe_unused]] const int ignored = ::fchown(fd_, old.st_uid, old.st_gid);
    }
  }
  buffer_.reserve(kBufferSize);
}

ReplacingFile::~ReplacingFile() {
  if (!committed_) Discard();
}

std::string ReplacingFile::ErrorText() const { return platform::ErrorText(error_); }

bool ReplacingFile::Fail(int error) {
  if (error_ == 0) error_ = error != 0 ? error : EIO;
  Discard();
  return false;
}

void ReplacingFile::Discard() {
  if (fd_ >= 0) {
    ::close(fd_);
    fd_ = -1;
  }
  if (!temp_.empty()) {
    ::unlink(temp_.c_str());
    temp_.clear();
  }
  buffer_.clear();
}

bool ReplacingFile::Write(std::string_view bytes) {
  if (error_ != 0 || committed_) return false;
  if (buffer_.size() + bytes.size() > kBufferSize) {
    if (!Flush()) return false;
    if (bytes.size() >= kBufferSize) {
      buffer_.assign(bytes);
      return Flush();
    }
  }
  buffer_.append(bytes);
  return true;
}

bool ReplacingFile::Flush() {
  std::string_view rest = buffer_;
  int interruptions = 0;
  while (!rest.empty()) {
    const std::size_t chunk = std::min<std::size_t>(rest.size(), std::size_t{1} << 20);
    const ssize_t written = ::write(fd_, rest.data(), chunk);
    if (written > 0) {
      rest.remove_prefix(static_cast<std::size_t>(written));
    } else if (written < 0 && errno == EINTR && ++interruptions < kMaxInterruptions) {
      continue;
    } else {
      // Disk full, quota, file size limit, I/O error, or a write that makes no progress.
      return Fail(written < 0 ? errno : ENOSPC);
    }
  }
  buffer_.clear();
  return true;
}

bool ReplacingFile::Commit() {
  if (error_ != 0 || committed_) return false;
  if (!Flush()) return false;
  if (::fsync(fd_) != 0) return Fail(errno);
  const int fd = fd_;
  fd_ = -1;
  // A late write error (a network file system, say) shows up at the close.
  if (::close(fd) != 0) return Fail(errno);
  if (::rename(temp_.c_str(), target_.c_str()) != 0) return Fail(errno);
  temp_.clear();
  committed_ = true;
  SyncFolder(FolderOf(target_));
  return true;
}

bool ReplaceFileBytes(const std::string& path, std::string_view bytes, ReplacingFile::Folder folder,
                      int* error) {
  ReplacingFile file(path, folder);
  const bool ok = file.Write(bytes) && file.Commit();
  if (error) *error = file.Error();
  return ok;
}

}  // namespace vortema::platform
