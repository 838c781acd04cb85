#pragma once
#include <filesystem>

namespace vortema::platform {

// A private folder, made with a unique name under the system's temporary folder and removed with
// everything in it when the object goes. Path() is empty when it could not be made.
class TempFolder {
 public:
  explicit TempFolder(const char* prefix = "vortema");
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace vortema::platform
