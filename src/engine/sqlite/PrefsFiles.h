#pragma once
// Where the preferences database lives, and how a broken one is put aside
// so the game can start again without destroying the evidence.
#include <chrono>
#include <string>

namespace engine {

// $XDG_DATA_HOME/tarvo/prefs.db, else ~/.local/share/tarvo/prefs.db; the folder is created.
std::string DefaultPrefsPath();

// "<path>.corrupt-YYYYMMDDTHHMMSSZ" for the given moment in UTC; a numbered suffix is
// added only when that name is already taken, so an earlier copy is never overwritten.
std::string CorruptCopyPath(const std::string& path, std::chrono::system_clock::time_point now);

// Renames the database and its -wal, -shm and -journal companions to `aside` (plus the
// same suffixes). A stale -wal left next to a fresh file would be replayed into it, so
// every companion has to go. On failure `error` says why.
bool MoveDatabaseAside(const std::string& path, const std::string& aside, std::string& error);

}  // namespace engine
