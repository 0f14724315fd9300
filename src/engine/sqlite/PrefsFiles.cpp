/*
 * Picks the path of the preferences database and moves a database aside together with its
 * companion files. CorruptCopyPath finds a free name, which can then be given to MoveDatabaseAside
 * as the target. Both work from the same suffix list, so the names checked are the names used.
 */
#include "engine/sqlite/PrefsFiles.h"

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <system_error>

#include "engine/Log.h"

namespace engine {
namespace fs = std::filesystem;

namespace {

// SQLite forms these names by appending to the database's file name: write-ahead log, shared
// memory and rollback journal.
constexpr const char* COMPANION_SUFFIXES[] = {"-wal", "-shm", "-journal"};

// Relative values of the XDG variables are invalid by the base-directory rules.
fs::path AbsoluteFromEnvironment(const char* name) {
  const char* value = std::getenv(name);
  // Unset and empty count alike; the empty path returned tells DataHome to try its next source.
  if (value == nullptr || *value == '\0') return {};
  fs::path path(value);
  return path.is_absolute() ? path : fs::path{};
}

// XDG_DATA_HOME wins, then HOME, then the current folder. HOME=/root alone gives
// /root/.local/share.
fs::path DataHome() {
  fs::path xdg = AbsoluteFromEnvironment("XDG_DATA_HOME");
  if (!xdg.empty()) return xdg;
  fs::path home = AbsoluteFromEnvironment("HOME");
  if (!home.empty()) return home / ".local" / "share";
  Log::Warning("SqlitePrefs", "Neither XDG_DATA_HOME nor HOME is set; keeping preferences in the current folder");
  return fs::current_path();
}

std::string UtcStamp(std::chrono::system_clock::time_point now) {
  std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  std::tm utc{};
  gmtime_r(&seconds, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
  return text;
}

bool Exists(const std::string& path) {
  std::error_code ignored;
  // symlink_status does not follow links, so a dangling link still counts as an occupied name.
  return fs::exists(fs::symlink_status(path, ignored));
}

// A leftover companion also makes a name unusable, since SQLite would associate it with the
// database moved there.
bool NameTaken(const std::string& candidate) {
  if (Exists(candidate)) return true;
  for (const char* suffix : COMPANION_SUFFIXES)
    if (Exists(candidate + suffix)) return true;
  return false;
}

bool MoveIfPresent(const std::string& from, const std::string& to, std::string& error) {
  // An absent file counts as moved, because the companions exist only in some journal modes and
  // moments.
  if (!Exists(from)) return true;
  std::error_code code;
  fs::rename(from, to, code);
  if (!code) return true;
  error = "cannot rename " + from + " to " + to + ": " + code.message();
  return false;
}

}  // namespace

std::string DefaultPrefsPath() {
  fs::path folder = DataHome() / "tarvo";
  std::error_code code;
  fs::create_directories(folder, code);
  // Failure is only logged; the path is returned regardless.
  if (code) Log::Error("SqlitePrefs", "Cannot create " + folder.string() + ": " + code.message());
  return (folder / "prefs.db").string();
}

std::string CorruptCopyPath(const std::string& path, std::chrono::system_clock::time_point now) {
  std::string base = path + ".corrupt-" + UtcStamp(now);
  std::string candidate = base;
  // Names taken within the same second get a counter: base, then base-2, then base-3.
  for (int copy = 2; NameTaken(candidate); ++copy) candidate = base + "-" + std::to_string(copy);
  return candidate;
}

bool MoveDatabaseAside(const std::string& path, const std::string& aside, std::string& error) {
  // The main file first: when it cannot move, nothing has moved and the set stays whole.
  if (!MoveIfPresent(path, aside, error)) return false;
  // Stops at the first failure, leaving files already renamed at their new names.
  for (const char* suffix : COMPANION_SUFFIXES)
    if (!MoveIfPresent(path + suffix, aside + suffix, error)) return false;
  return true;
}

}  // namespace engine
