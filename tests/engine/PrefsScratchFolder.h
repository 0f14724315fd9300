/*
 * Creates a uniquely named directory on construction, hands out paths inside it, and deletes it
 * with its contents on destruction.
 */
#pragma once
// A fresh folder per test for preference files, removed afterwards.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

class PrefsScratchFolder {
 public:
  PrefsScratchFolder() {
    std::string pattern = (std::filesystem::path(testing::TempDir()) / "tarvo-prefs-XXXXXX").string();
    // mkdtemp replaces the X characters in place, so pattern holds the real folder name
    // afterwards.
    if (mkdtemp(pattern.data()) == nullptr) ADD_FAILURE() << "mkdtemp failed for " << pattern;
    _path = pattern;
  }
  ~PrefsScratchFolder() {
    // With an error code remove_all reports failure without throwing, which matters in a
    // destructor.
    std::error_code ignored;
    std::filesystem::remove_all(_path, ignored);
  }
  // A copy would delete the folder while the other object still uses it.
  PrefsScratchFolder(const PrefsScratchFolder&) = delete;
  PrefsScratchFolder& operator=(const PrefsScratchFolder&) = delete;

  const std::filesystem::path& Path() const { return _path; }
  std::string File(const std::string& name) const { return (_path / name).string(); }

 private:
  std::filesystem::path _path;
};
