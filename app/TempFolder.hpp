#pragma once
// TempFolder: a new, empty, owner-only folder under the system's temporary
// folder, removed with everything in it when the value goes. Movable, not
// copyable; a moved-from TempFolder owns nothing.
//
//   TempFolder::Make(prefix)          "<prefix><process id>-XXXXXX"; throws std::runtime_error
//                                     when it cannot
//   TempFolder::RemoveStale(prefix)   removes the folders of that form whose process is gone
//                                     (a run killed before it could clean up); returns how many
//   path()

#include <filesystem>
#include <string_view>
#include <utility>

namespace hunt::app {

class TempFolder {
 public:
  static TempFolder Make(std::string_view prefix);
  static int RemoveStale(std::string_view prefix);

  TempFolder(TempFolder&& other) noexcept : path_(std::exchange(other.path_, {})) {}
  TempFolder& operator=(TempFolder&& other) noexcept;
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  ~TempFolder();

  const std::filesystem::path& path() const { return path_; }

 private:
  explicit TempFolder(std::filesystem::path path) : path_(std::move(path)) {}
  void Remove() noexcept;

  std::filesystem::path path_;
};

}  // namespace hunt::app
