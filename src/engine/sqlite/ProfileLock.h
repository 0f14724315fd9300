#pragma once
// One process per profile: an exclusive lock on "<preferences path>.lock", held for
// the life of the object. The kernel drops it when the process ends, however it ends,
// so a crash never leaves the profile locked. A separate file, because closing any
// descriptor of the database itself would drop SQLite's own locks on it.
#include <string>

namespace engine {

class ProfileLock {
 public:
  enum class Result { Held, InUse, Failed };

  ProfileLock() = default;
  ~ProfileLock();
  ProfileLock(ProfileLock&& other) noexcept;
  ProfileLock& operator=(ProfileLock&& other) noexcept;
  ProfileLock(const ProfileLock&) = delete;
  ProfileLock& operator=(const ProfileLock&) = delete;

  // On Failed, `error` says why (the folder is missing, read-only, ...).
  Result Acquire(const std::string& databasePath, std::string& error);
  bool Held() const { return _fd >= 0; }
  static std::string LockPath(const std::string& databasePath) { return databasePath + ".lock"; }

 private:
  void Release();
  int _fd = -1;
};

}  // namespace engine
