#pragma once
#include <string>
#include <string_view>

namespace vortema::platform {

// A file written so that nobody, not even after a failure part way through, sees it half written:
// the bytes go into a new temporary file in the target's folder, which is flushed to the disk and
// then renamed over the target. Until Commit succeeds the target stays as it was (or absent), and
// a file that is never committed, or whose commit fails, leaves no temporary file behind.
//
// A symbolic link at the target is written through to the file it names, and a file that is
// replaced keeps its permission bits. Something at the target that is not a regular file (a
// folder, a pipe, a device) is never replaced, nor is a file marked read-only (its owner may not
// write it; that holds for the administrator too): that fails with EACCES.
//
// The first failure is kept as an errno value (ENOENT for a missing folder, EACCES, ENOSPC for a
// full disk, EFBIG, EISDIR for a folder in the file's place, ...); every later call then does
// nothing and answers false.
class ReplacingFile {
 public:
  enum class Folder {
    MustExist,  // a missing folder is a failure (an output file named by the user)
    Create,     // missing folders of the path are made (the program's own settings folder)
  };

  explicit ReplacingFile(const std::string& path, Folder folder = Folder::MustExist);
  ~ReplacingFile();
  ReplacingFile(const ReplacingFile&) = delete;
  ReplacingFile& operator=(const ReplacingFile&) = delete;

  // Appends bytes (buffered). False once anything has failed.
  bool Write(std::string_view bytes);
  // Flushes, syncs and renames the temporary file over the target. False on failure, and then
  // the target is untouched and the temporary file is gone.
  bool Commit();

  bool Failed() const { return error_ != 0; }
  // The errno value of the first failure; 0 while there is none.
  int Error() const { return error_; }
  // The first failure in words, as the system says it (strerror).
  std::string ErrorText() const;
  const std::string& Path() const { return path_; }

 private:
  bool Fail(int error);
  bool Flush();
  void Discard();

  std::string path_;
  std::string target_;  // the file really replaced (a symbolic link's target)
  std::string temp_;
  int fd_ = -1;
  std::string buffer_;
  int error_ = 0;
  bool replacing_ = false;
  bool committed_ = false;
};

// Replaces the file at `path` by `bytes` in one go, as ReplacingFile does. On failure `error`
// (when given) receives the errno value.
bool ReplaceFileBytes(const std::string& path, std::string_view bytes,
                      ReplacingFile::Folder folder = ReplacingFile::Folder::MustExist,
                      int* error = nullptr);

// An errno value in words (strerror, thread-safe).
std::string ErrorText(int error);

}  // namespace vortema::platform
