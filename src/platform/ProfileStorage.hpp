#pragma once
#include <string>
#include <string_view>

// Reading a profile file whole, and replacing it whole so that no reader and no crash can ever
// see it half written.
namespace vortema::platform {

enum class ProfileReadResult {
  Read,     // the bytes were read
  Missing,  // no such file (nor, perhaps, its folder): a first write will create it
  Failed,   // something is there but cannot be read as a file: never overwrite it
};

// Reads the whole regular file at `path` into `bytes` (emptied on anything but Read). Anything
// that is not a regular file (a folder, a pipe, a device) fails without blocking.
ProfileReadResult ReadProfileBytes(const std::string& path, std::string& bytes);

// Replaces the file at `path` by `bytes` through a ReplacingFile (ReplacingFile.hpp): a temporary
// file in the same folder, flushed to the disk, then renamed over the old one. Creates the folder
// when it is missing. Keeps the old file's permission bits, and writes through a symbolic link to
// its target. On any failure the temporary file is removed, the old file is untouched, and the
// answer is false.
bool ReplaceProfileBytes(const std::string& path, std::string_view bytes);

}  // namespace vortema::platform
