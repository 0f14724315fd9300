#pragma once
// The game's preferences on disk: one SQLite file, every write its own committed
// transaction in WAL mode with full sync, so a value survives a crash or a power cut
// once its setter has returned. Everything is read into memory at open; getters never
// touch the disk, and a value equal to the stored one (type and bits) is not written again. One process at a time: the profile is locked while the store lives.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/MemoryPrefs.h"
#include "engine/Prefs.h"
#include "engine/PrefsOpening.h"
#include "engine/sqlite/PrefsFiles.h"
#include "engine/sqlite/ProfileLock.h"
#include "engine/sqlite/SqliteDatabase.h"

namespace engine {

class SqlitePrefs : public Prefs {
 public:
  // Larger than this (with its log) is no preferences file of ours: never read whole.
  static constexpr uintmax_t MAX_FILE_BYTES = uintmax_t{64} << 20;

  // Never fails. A damaged file (not a database, or one failing its integrity check)
  // is moved aside and a fresh one started. A file that cannot be used as it is
  // (read-only, in a missing or read-only folder, on a full disk, locked by another
  // process, a folder, someone else's database, too large) is never moved or changed:
  // what can be read of it is read, and the store keeps this run's values in memory.
  // Both are logged and told in the opening's Notice.
  static PrefsOpening Open(const std::string& path);

  // A write that does not commit answers false and stops saving for the rest of the
  // run (told once, through StopSaving): the file keeps the last values that did
  // commit, and the run goes on with its values in memory.
  bool SetInt(const std::string& key, int value) override;
  bool SetFloat(const std::string& key, float value) override;
  bool SetString(const std::string& key, const std::string& value) override;
  int GetInt(const std::string& key, int defaultValue = 0) const override;
  float GetFloat(const std::string& key, float defaultValue = 0.f) const override;
  std::string GetString(const std::string& key, const std::string& defaultValue = "") const override;
  std::optional<PrefValue> Get(const std::string& key) const override;
  bool HasKey(const std::string& key) const override;
  void DeleteKey(const std::string& key) override;
  void DeleteAll() override;
  void Flush() override;
  std::vector<std::string> Keys() const override;

  const std::string& Path() const { return _path; }

 private:
  explicit SqlitePrefs(std::string path) : _path(std::move(path)) {}

  static PrefsOpening OpenAfterDamage(const std::string& path, const SqliteFailure& damage, ProfileLock lock);
  static PrefsOpening InMemory(const std::string& path, const std::string& reason, bool readWhatIsThere);
  static std::unique_ptr<MemoryPrefs> ReadSnapshot(const std::string& path);
  static void LoadRow(const std::string& path, const std::vector<SqliteCell>& row, MemoryPrefs& into);

  bool Connect();
  bool RefuseReadOnly();
  bool ApplySettings();
  bool CheckIntegrity();
  bool CheckOwnership();
  bool PrepareStatements();
  bool LoadAll();
  bool Store(const std::string& key, const PrefValue& value);
  void WriteFailed(const std::string& action);

  std::string _path;
  ProfileLock _lock;  // before the connection: released only after it has closed
  SqliteDatabase _db;
  SqliteStatement _upsert;
  SqliteStatement _deleteOne;
  SqliteStatement _deleteAll;
  MemoryPrefs _cache;
};

}  // namespace engine
