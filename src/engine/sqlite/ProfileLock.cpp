/*
 * Takes a non-blocking flock on a side file, with the descriptor as the only record of it: -1
 * means nothing is held, and a move hands it over so that one object closes it.
 */
#include "engine/sqlite/ProfileLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

namespace engine {

ProfileLock::~ProfileLock() { Release(); }

ProfileLock::ProfileLock(ProfileLock&& other) noexcept : _fd(std::exchange(other._fd, -1)) {}

ProfileLock& ProfileLock::operator=(ProfileLock&& other) noexcept {
  if (this != &other) {
    Release();
    _fd = std::exchange(other._fd, -1);
  }
  return *this;
}

void ProfileLock::Release() {
  if (_fd >= 0) ::close(std::exchange(_fd, -1));  // closing drops the lock
}

ProfileLock::Result ProfileLock::Acquire(const std::string& databasePath, std::string& error) {
  // flock treats a second open of the same file as a rival, so without this a repeated Acquire
  // would answer InUse to itself.
  Release();
  std::string path = LockPath(databasePath);
  int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) {
    error = "cannot create " + path + ": " + std::strerror(errno);
    return Result::Failed;
  }
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    // Saved first, since close may change errno.
    int code = errno;
    ::close(fd);
    if (code == EWOULDBLOCK) return Result::InUse;
    error = "cannot lock " + path + ": " + std::strerror(code);
    return Result::Failed;
  }
  _fd = fd;
  return Result::Held;
}

}  // namespace engine
