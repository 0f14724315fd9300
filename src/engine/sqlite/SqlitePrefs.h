#pragma once
// The game's preferences on disk: one SQLite file, every write its own committed
// transaction in WAL mode with full sync, so a value survives a crash or a power cut
// once its setter has returned. Everything is read into memory at open; getters never
// touch the disk.
#include <memory>
#include <string>

#include "engine/MemoryPrefs.h"
#include "engine/Prefs.h"
#include "engine/sqlite/PrefsFiles.h"
#include "engine/sqlite/SqliteDatabase.h"

namespace engine {

class SqlitePrefs : public Prefs {
 public:
  // Never fails: a damaged file is moved aside and replaced by a fresh one; when even
  // that is impossible the store lives in memory for this run. Both cases are logged.
  static std::unique_ptr<Prefs> Open(const std::string& path);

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

  static std::unique_ptr<Prefs> OpenAfterDamage(const std::string& path, const SqliteFailure& damage);
  static std::unique_ptr<Prefs> FallBackToMemory(const std::string& path, const std::string& reason);

  bool Connect();
  bool ApplySettings();
  bool CheckIntegrity();
  bool PrepareStatements();
  bool LoadAll();
  void LoadRow(const std::vector<SqliteCell>& row);
  bool Store(const std::string& key, const PrefValue& value);
  void LogFailure(const std::string& action) const;

  std::string _path;
  SqliteDatabase _db;
  SqliteStatement _upsert;
  SqliteStatement _deleteOne;
  SqliteStatement _deleteAll;
  MemoryPrefs _cache;
};

}  // namespace engine
