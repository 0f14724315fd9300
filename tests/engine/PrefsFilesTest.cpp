/*
 * Tests where the preferences database is placed and how a damaged one is set aside. The tests
 * work on real files in a scratch folder and point the environment variables there, so the user's
 * own preferences stay out of it. Both helpers restore things in their destructors, and declaring
 * the folder first means the variables are put back before the folder is deleted.
 */
#include "engine/sqlite/PrefsFiles.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <optional>

#include "PrefsScratchFolder.h"

namespace {

// Sets or clears an environment variable for one test and puts it back afterwards.
class EnvironmentOverride {
 public:
  // Without a value the variable is removed, which is not the same as setting it to an empty
  // string. The old value is copied into a string first, because setenv may invalidate the pointer
  // getenv returned.
  EnvironmentOverride(const char* name, std::optional<std::string> value) : _name(name) {
    if (const char* old = std::getenv(name)) _old = old;
    if (value) setenv(name, value->c_str(), 1);
    else unsetenv(name);
  }
  ~EnvironmentOverride() {
    if (_old) setenv(_name, _old->c_str(), 1);
    else unsetenv(_name);
  }

 private:
  // Only the pointer is kept, so the name has to outlive this object; the tests pass string
  // literals.
  const char* _name;
  std::optional<std::string> _old;
};

// The temporary stream closes at the end of the statement, so the file is on disk when the
// function returns.
void Touch(const std::string& path) { std::ofstream(path) << "x"; }

std::chrono::system_clock::time_point March5th() {
  // 2024-03-05 06:07:08 UTC
  return std::chrono::system_clock::time_point(std::chrono::seconds(1709618828));
}

TEST(PrefsFilesTest, DefaultPathFollowsXdgDataHomeAndCreatesTheFolder) {
  PrefsScratchFolder folder;
  EnvironmentOverride xdg("XDG_DATA_HOME", folder.Path().string());
  std::string path = engine::DefaultPrefsPath();
  EXPECT_EQ(path, (folder.Path() / "tarvo" / "prefs.db").string());
  EXPECT_TRUE(std::filesystem::is_directory(folder.Path() / "tarvo"));
}

TEST(PrefsFilesTest, DefaultPathFallsBackToHomeWhenXdgIsUnsetOrRelative) {
  // A relative XDG_DATA_HOME must be ignored just like an unset one, and both lead to the same
  // path under HOME.
  for (std::optional<std::string> xdg : {std::optional<std::string>(), std::optional<std::string>("relative/dir")}) {
    PrefsScratchFolder folder;
    EnvironmentOverride xdgOverride("XDG_DATA_HOME", xdg);
    EnvironmentOverride home("HOME", folder.Path().string());
    EXPECT_EQ(engine::DefaultPrefsPath(), (folder.Path() / ".local/share/tarvo/prefs.db").string());
    EXPECT_TRUE(std::filesystem::is_directory(folder.Path() / ".local/share/tarvo"));
  }
}

// The moment is passed in, so the same second can be asked for repeatedly. Each name already taken
// moves the suffix on: none, then -2, then -3.
TEST(PrefsFilesTest, CorruptCopyIsNamedAfterTheUtcMomentAndNeverReused) {
  PrefsScratchFolder folder;
  std::string path = folder.File("prefs.db");
  std::string first = engine::CorruptCopyPath(path, March5th());
  EXPECT_EQ(first, path + ".corrupt-20240305T060708Z");
  Touch(first);
  std::string second = engine::CorruptCopyPath(path, March5th());
  EXPECT_EQ(second, first + "-2");
  Touch(second + "-wal");  // a leftover companion also takes the name
  EXPECT_EQ(engine::CorruptCopyPath(path, March5th()), first + "-3");
}

// No -journal file is created here, so a companion that does not exist must neither fail the move
// nor appear at the target.
TEST(PrefsFilesTest, MovingAsideTakesTheCompanionsAlong) {
  PrefsScratchFolder folder;
  std::string path = folder.File("prefs.db");
  for (const char* suffix : {"", "-wal", "-shm"}) Touch(path + suffix);
  std::string aside = folder.File("aside");
  std::string error;
  ASSERT_TRUE(engine::MoveDatabaseAside(path, aside, error)) << error;
  for (const char* suffix : {"", "-wal", "-shm"}) {
    EXPECT_FALSE(std::filesystem::exists(path + suffix)) << suffix;
    EXPECT_TRUE(std::filesystem::exists(aside + suffix)) << suffix;
  }
  EXPECT_FALSE(std::filesystem::exists(aside + "-journal"));
}

// The target's folder does not exist, so the move cannot succeed. The message has to name the
// source path, and the source file has to stay where it was.
TEST(PrefsFilesTest, MovingAsideReportsWhyItFailed) {
  PrefsScratchFolder folder;
  std::string path = folder.File("prefs.db");
  Touch(path);
  std::string error;
  EXPECT_FALSE(engine::MoveDatabaseAside(path, folder.File("missing-folder/aside"), error));
  EXPECT_NE(error.find(path), std::string::npos) << error;
  EXPECT_TRUE(std::filesystem::exists(path));
}

}  // namespace
