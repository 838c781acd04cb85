/*
 * Makes a folder with a unique name under the system's temporary folder through mkdtemp and keeps
 * its path only when that succeeds; the destructor removes it with everything inside.
 */
#include "platform/TempFolder.hpp"

#include <stdlib.h>  // mkdtemp (POSIX)

#include <string>
#include <system_error>
#include <vector>

namespace vortema::platform {

namespace fs = std::filesystem;

TempFolder::TempFolder(const char* prefix) {
  std::error_code ec;
  const fs::path base = fs::temp_directory_path(ec);
  if (ec) return;
  const std::string pattern = (base / (std::string(prefix) + "-XXXXXX")).string();
  std::vector<char> buffer(pattern.begin(), pattern.end());
  buffer.push_back('\0');
  // mkdtemp rewrites the trailing XXXXXX in place, so it needs this writable, NUL-terminated copy;
  // on failure path_ stays empty, and the destructor then removes nothing.
  if (mkdtemp(buffer.data())) path_ = buffer.data();
}

TempFolder::~TempFolder() {
  std::error_code ec;
  // The error_code overload keeps a failed removal from throwing out of the destructor.
  if (!path_.empty()) fs::remove_all(path_, ec);
}

}  // namespace vortema::platform
