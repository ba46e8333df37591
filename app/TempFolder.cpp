#include "app/TempFolder.hpp"

#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <string>
#include <system_error>
#include <utility>

namespace hunt::app {

namespace {

// The process id in a name "<prefix><digits>-XXXXXX", or 0 when the name is
// not of that form.
pid_t OwnerOf(std::string_view name, std::string_view prefix) {
  if (name.substr(0, prefix.size()) != prefix) return 0;
  name.remove_prefix(prefix.size());
  const size_t dash = name.find('-');
  if (dash == 0 || dash == std::string_view::npos || dash > 9 || name.size() - dash - 1 != 6) return 0;
  pid_t pid = 0;
  for (const char c : name.substr(0, dash)) {
    if (c < '0' || c > '9') return 0;
    pid = pid * 10 + (c - '0');
  }
  return pid;
}

}  // namespace

TempFolder TempFolder::Make(std::string_view prefix) {
  // The process id in the name tells a later run whether the folder's owner
  // is still alive.
  std::string pattern = (std::filesystem::temp_directory_path() /
                         (std::string(prefix) + std::to_string(::getpid()) + "-XXXXXX"))
                            .string();
  // mkdtemp makes the folder with rights 0700 and a name nobody else holds.
  if (!mkdtemp(pattern.data())) {
    throw std::runtime_error("cannot make a temporary folder '" + pattern + "': " + std::strerror(errno));
  }
  return TempFolder(std::filesystem::path(pattern));
}

int TempFolder::RemoveStale(std::string_view prefix) {
  int removed = 0;
  std::error_code error;
  const std::filesystem::path folder = std::filesystem::temp_directory_path(error);
  if (error) return 0;
  std::filesystem::directory_iterator it(folder, error);
  for (; !error && it != std::filesystem::directory_iterator(); it.increment(error)) {
    const std::filesystem::path& path = it->path();
    const pid_t owner = OwnerOf(path.filename().string(), prefix);
    if (owner <= 0) continue;
    // Only our own real folders (not links), of processes that are gone.
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != ::getuid()) continue;
    if (::kill(owner, 0) == 0 || errno != ESRCH) continue;
    std::error_code ignored;
    if (std::filesystem::remove_all(path, ignored) > 0) ++removed;
  }
  return removed;
}

TempFolder& TempFolder::operator=(TempFolder&& other) noexcept {
  if (this != &other) {
    Remove();
    path_ = std::exchange(other.path_, {});
  }
  return *this;
}

TempFolder::~TempFolder() { Remove(); }

void TempFolder::Remove() noexcept {
  if (path_.empty()) return;
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
  path_.clear();
}

}  // namespace hunt::app
