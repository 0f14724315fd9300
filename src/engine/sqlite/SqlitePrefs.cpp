#include "engine/sqlite/SqlitePrefs.h"

#include <sqlite3.h>

#include <chrono>
#include <climits>
#include <cmath>
#include <filesystem>

#include "engine/Log.h"

namespace engine {
namespace {

constexpr const char* SOURCE = "SqlitePrefs";

// STRICT keeps every value the type it was written with: "123" stays text and 1.0 stays real.
constexpr const char* CREATE_TABLE =
    "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, value ANY NOT NULL) STRICT, WITHOUT ROWID";
constexpr const char* UPSERT =
    "INSERT INTO prefs (key, value) VALUES (?1, ?2) ON CONFLICT (key) DO UPDATE SET value = excluded.value";
constexpr const char* DELETE_ONE = "DELETE FROM prefs WHERE key = ?1";
constexpr const char* DELETE_ALL = "DELETE FROM prefs";
constexpr const char* SELECT_ALL = "SELECT key, value FROM prefs";

// The file's content is bad (or not ours): worth moving aside. Lock contention, a full
// disk or an I/O fault say nothing about the file, so it is left alone.
bool IsDamage(const SqliteFailure& failure) {
  switch (failure.code) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
    case SQLITE_FULL:
    case SQLITE_IOERR:
    case SQLITE_NOMEM:
    case SQLITE_INTERRUPT: return false;
    default: return true;
  }
}

bool FileExists(const std::string& path) {
  std::error_code ignored;
  return std::filesystem::exists(path, ignored);
}

SqliteCell ToCell(const PrefValue& value) {
  if (const int* i = std::get_if<int>(&value)) return static_cast<int64_t>(*i);
  if (const float* f = std::get_if<float>(&value)) return static_cast<double>(*f);
  return std::get<std::string>(value);
}

std::optional<PrefValue> FromCell(const SqliteCell& cell) {
  if (const int64_t* i = std::get_if<int64_t>(&cell)) {
    if (*i < INT_MIN || *i > INT_MAX) return std::nullopt;
    return static_cast<int>(*i);
  }
  if (const double* d = std::get_if<double>(&cell)) return static_cast<float>(*d);
  if (const std::string* s = std::get_if<std::string>(&cell)) return *s;
  return std::nullopt;
}

void PutInCache(MemoryPrefs& cache, const std::string& key, const PrefValue& value) {
  if (const int* i = std::get_if<int>(&value)) cache.SetInt(key, *i);
  else if (const float* f = std::get_if<float>(&value)) cache.SetFloat(key, *f);
  else cache.SetString(key, std::get<std::string>(value));
}

}  // namespace

std::unique_ptr<Prefs> SqlitePrefs::Open(const std::string& path) {
  std::unique_ptr<SqlitePrefs> store(new SqlitePrefs(path));
  if (store->Connect()) return store;
  SqliteFailure failure = store->_db.Failure();
  store->_db.KeepLogOnClose();
  store.reset();  // the connection must be closed before its files move
  if (!IsDamage(failure) || !FileExists(path)) return FallBackToMemory(path, failure.message);
  return OpenAfterDamage(path, failure);
}

std::unique_ptr<Prefs> SqlitePrefs::OpenAfterDamage(const std::string& path, const SqliteFailure& damage) {
  std::string aside = CorruptCopyPath(path, std::chrono::system_clock::now());
  std::string moveError;
  if (!MoveDatabaseAside(path, aside, moveError))
    return FallBackToMemory(path, damage.message + "; it cannot be moved aside: " + moveError);
  Log::Error(SOURCE, fmt::format("Preferences at {} are unusable ({}); moved them to {} and starting from defaults",
                                 path, damage.message, aside));
  std::unique_ptr<SqlitePrefs> store(new SqlitePrefs(path));
  if (store->Connect()) return store;
  std::string reason = store->_db.Failure().message;
  store.reset();
  return FallBackToMemory(path, reason);
}

std::unique_ptr<Prefs> SqlitePrefs::FallBackToMemory(const std::string& path, const std::string& reason) {
  Log::Error(SOURCE, fmt::format("Cannot use preferences at {} ({}); keeping them in memory for this run",
                                 path, reason));
  return std::make_unique<MemoryPrefs>();
}

bool SqlitePrefs::Connect() {
  return _db.Open(_path) && ApplySettings() && CheckIntegrity() && _db.Exec(CREATE_TABLE) &&
         PrepareStatements() && LoadAll();
}

bool SqlitePrefs::ApplySettings() {
  if (_db.IsReadOnly()) return _db.Fail(SQLITE_READONLY, "the file is read-only");
  // The first statement that reads the file: a file that is not a database fails here.
  std::string mode;
  if (!_db.QueryWord("PRAGMA journal_mode=WAL", mode)) return false;
  if (mode != "wal") Log::Warning(SOURCE, "Journal mode is " + mode + " instead of wal at " + _path);
  // FULL syncs the log on every commit: a committed write survives a power cut.
  return _db.Exec("PRAGMA synchronous=FULL");
}

bool SqlitePrefs::CheckIntegrity() {
  std::string verdict;
  if (!_db.QueryWord("PRAGMA quick_check", verdict)) return false;
  return verdict == "ok" || _db.Fail(SQLITE_CORRUPT, "integrity check: " + verdict);
}

bool SqlitePrefs::PrepareStatements() {
  return _db.Prepare(UPSERT, _upsert) && _db.Prepare(DELETE_ONE, _deleteOne) && _db.Prepare(DELETE_ALL, _deleteAll);
}

bool SqlitePrefs::LoadAll() {
  SqliteStatement selectAll;
  return _db.Prepare(SELECT_ALL, selectAll) &&
         _db.ReadRows(selectAll, [this](const std::vector<SqliteCell>& row) { LoadRow(row); });
}

void SqlitePrefs::LoadRow(const std::vector<SqliteCell>& row) {
  const std::string& key = std::get<std::string>(row[0]);  // STRICT guarantees TEXT
  std::optional<PrefValue> value = FromCell(row[1]);
  if (value) PutInCache(_cache, key, *value);
  else Log::Warning(SOURCE, fmt::format("Skipping \"{}\" at {}: not an int, float or string", key, _path));
}

bool SqlitePrefs::Store(const std::string& key, const PrefValue& value) {
  // SQLite turns NaN into NULL, which would read back as a different value.
  const float* number = std::get_if<float>(&value);
  if (number != nullptr && std::isnan(*number)) {
    Log::Error(SOURCE, fmt::format("Cannot save \"{}\": NaN is not storable", key));
    return false;
  }
  if (!_db.Run(_upsert, {key, ToCell(value)})) {
    LogFailure(fmt::format("save \"{}\"", key));
    return false;
  }
  PutInCache(_cache, key, value);
  return true;
}

void SqlitePrefs::LogFailure(const std::string& action) const {
  Log::Error(SOURCE, fmt::format("Cannot {} at {}: {}", action, _path, _db.Failure().message));
}

bool SqlitePrefs::SetInt(const std::string& key, int value) { return Store(key, value); }
bool SqlitePrefs::SetFloat(const std::string& key, float value) { return Store(key, value); }
bool SqlitePrefs::SetString(const std::string& key, const std::string& value) { return Store(key, value); }

int SqlitePrefs::GetInt(const std::string& key, int defaultValue) const { return _cache.GetInt(key, defaultValue); }
float SqlitePrefs::GetFloat(const std::string& key, float defaultValue) const {
  return _cache.GetFloat(key, defaultValue);
}
std::string SqlitePrefs::GetString(const std::string& key, const std::string& defaultValue) const {
  return _cache.GetString(key, defaultValue);
}
std::optional<PrefValue> SqlitePrefs::Get(const std::string& key) const { return _cache.Get(key); }
bool SqlitePrefs::HasKey(const std::string& key) const { return _cache.HasKey(key); }
std::vector<std::string> SqlitePrefs::Keys() const { return _cache.Keys(); }

void SqlitePrefs::DeleteKey(const std::string& key) {
  if (_db.Run(_deleteOne, {key})) _cache.DeleteKey(key);
  else LogFailure(fmt::format("delete \"{}\"", key));
}

void SqlitePrefs::DeleteAll() {
  if (_db.Run(_deleteAll, {})) _cache.DeleteAll();
  else LogFailure("delete all preferences");
}

// Writes are already durable; this only folds the log back into the main file.
void SqlitePrefs::Flush() {
  if (!_db.Checkpoint()) LogFailure("checkpoint");
}

}  // namespace engine
