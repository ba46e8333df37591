// Temporary folders: owner-only, gone with their value, and named after
// their process so that a later run can remove those of runs that died.

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/TempFolder.hpp"

namespace hunt::app {
namespace {

// A process id that was in use a moment ago and no longer is.
pid_t DeadProcess() {
  const pid_t pid = ::fork();
  // _exit skips the exit handlers and the stdio buffers copied from the test process, which would
  // otherwise run or be printed twice.
  if (pid == 0) ::_exit(0);
  ::waitpid(pid, nullptr, 0);
  // The wait has reaped the child; as a zombie it would still hold its id and seem to exist.
  return pid;
}

TEST(TempFolderTest, IsOwnerOnlyNamedAfterItsProcessAndGoesWithItsValue) {
  // Declared outside the block so that the path can still be checked once the folder's value is
  // gone.
  std::filesystem::path path;
  {
    const TempFolder folder = TempFolder::Make("hunt-temp-test-");
    path = folder.path();
    // A file inside makes the removal deal with a folder that isn't empty.
    std::ofstream(path / "file") << "x";
    struct stat info {};
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    // The mask drops the file type bits and leaves the permissions.
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    // Searching backwards from position 0 can match only at the start, so a result of 0 means the
    // name begins with this prefix.
    EXPECT_EQ(path.filename().string().rfind("hunt-temp-test-" + std::to_string(::getpid()) + "-", 0), 0u);
  }
  EXPECT_FALSE(std::filesystem::exists(path));
}

TEST(TempFolderTest, RemovesOnlyTheFoldersOfProcessesThatAreGone) {
  const TempFolder tmp = TempFolder::Make("hunt-temp-test-");
  ::setenv("TMPDIR", tmp.path().c_str(), 1);
  const std::string dead = std::to_string(DeadProcess());
  const std::string alive = std::to_string(::getpid());
  // Only the first name is stale. The others each differ from it in one respect: a living process,
  // a suffix of three characters instead of six, an extra word, a letter before the number,
  // another prefix.
  for (const std::string& name :
       {"hunt-run-" + dead + "-abcdef", "hunt-run-" + alive + "-abcdef", "hunt-run-" + dead + "-abc",
        "hunt-run-test-" + dead + "-abcdef", "hunt-run-x" + dead + "-abcdef", "other-" + dead + "-abcdef"}) {
    std::filesystem::create_directory(tmp.path() / name);
    std::ofstream(tmp.path() / name / "settings.json") << "{}";
  }
  std::ofstream(tmp.path() / ("hunt-run-" + dead + "-file00")) << "not a folder";
  // The link's name fits a dead process but its target belongs to a living one, so following it
  // would delete the wrong files.
  std::filesystem::create_directory_symlink(tmp.path() / ("hunt-run-" + alive + "-abcdef"),
                                            tmp.path() / ("hunt-run-" + dead + "-link00"));

  EXPECT_EQ(TempFolder::RemoveStale("hunt-run-"), 1);
  ::unsetenv("TMPDIR");
  EXPECT_FALSE(std::filesystem::exists(tmp.path() / ("hunt-run-" + dead + "-abcdef")));
  for (const std::string& name :
       {"hunt-run-" + alive + "-abcdef", "hunt-run-" + dead + "-abc", "hunt-run-test-" + dead + "-abcdef",
        "hunt-run-x" + dead + "-abcdef", "other-" + dead + "-abcdef", "hunt-run-" + dead + "-file00"}) {
    EXPECT_TRUE(std::filesystem::exists(tmp.path() / name)) << name;
  }
  // is_symlink looks at the link itself, whereas exists would follow it to the target.
  EXPECT_TRUE(std::filesystem::is_symlink(tmp.path() / ("hunt-run-" + dead + "-link00")));
  EXPECT_TRUE(std::filesystem::exists(tmp.path() / ("hunt-run-" + alive + "-abcdef") / "settings.json"));
}

}  // namespace
}  // namespace hunt::app
