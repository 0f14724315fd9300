#include "engine/sqlite/SqlitePrefs.h"

#include <sqlite3.h>

#include <chrono>
#include <climits>
#include <cmath>
#include <cstring>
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
constexpr const char* OTHER_TABLES =
    "SELECT CASE WHEN EXISTS (SELECT 1 FROM sqlite_schema WHERE name = 'prefs') THEN 'ours' "
    "WHEN EXISTS (SELECT 1 FROM sqlite_schema) THEN 'foreign' ELSE 'empty' END";

// Only a file whose content is bad is worth moving aside. Permissions, locks, a full
// disk, an I/O fault or another program's database say nothing against the file.
bool IsDamage(const SqliteFailure& failure) {
  return failure.code == SQLITE_CORRUPT || failure.code == SQLITE_NOTADB;
}

uintmax_t SizeOf(const std::string& path) {
  std::error_code code;
  uintmax_t size = std::filesystem::file_size(path, code);
  return code ? 0 : size;
}

bool FileExists(const std::string& path) {
  std::error_code ignored;
  return std::filesystem::exists(path, ignored);
}

// Why the path cannot be a preferences file at all, before anything touches it.
std::string UnusablePath(const std::string& path) {
  std::error_code code;
  if (std::filesystem::is_directory(path, code)) return "it is a folder, not a file";
  // A device or a pipe would swallow writes (or block) instead of keeping them.
  if (std::filesystem::exists(path, code) && !std::filesystem::is_regular_file(path, code))
    return "it is not a regular file";
  if (SizeOf(path) + SizeOf(path + "-wal") > SqlitePrefs::MAX_FILE_BYTES)
    return fmt::format("it is larger than {} MiB, too large to be a preferences file",
                       SqlitePrefs::MAX_FILE_BYTES >> 20);
  return {};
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
  if (const double* d = std::get_if<double>(&cell)) {
    // A double beyond the float range would be undefined to convert.
    if (std::isfinite(*d) && std::fabs(*d) > 3.4028234663852886e38) return std::nullopt;
    return static_cast<float>(*d);
  }
  if (const std::string* s = std::get_if<std::string>(&cell)) return *s;
  return std::nullopt;
}

// The same type and the same bits: -0.0 is not 0.0 and is written.
bool SameValue(const std::optional<PrefValue>& stored, const PrefValue& value) {
  if (!stored || stored->index() != value.index()) return false;
  if (const float* f = std::get_if<float>(&value)) {
    float old = std::get<float>(*stored);
    return std::memcmp(&old, f, sizeof old) == 0;
  }
  return *stored == value;
}

void PutInCache(MemoryPrefs& cache, const std::string& key, const PrefValue& value) {
  if (const int* i = std::get_if<int>(&value)) cache.SetInt(key, *i);
  else if (const float* f = std::get_if<float>(&value)) cache.SetFloat(key, *f);
  else cache.SetString(key, std::get<std::string>(value));
}

}  // namespace

PrefsOpening SqlitePrefs::Open(const std::string& path) {
  std::string unusable = UnusablePath(path);
  if (!unusable.empty()) return InMemory(path, unusable, false);
  ProfileLock lock;
  std::string lockError;
  switch (lock.Acquire(path, lockError)) {
    case ProfileLock::Result::InUse: {
      PrefsOpening opening = InMemory(path, "another Tarvo process is using them", true);
      opening.InUse = true;
      return opening;
    }
    case ProfileLock::Result::Failed: return InMemory(path, lockError, true);
    case ProfileLock::Result::Held: break;
  }
  std::unique_ptr<SqlitePrefs> store(new SqlitePrefs(path));
  if (store->Connect()) {
    store->_lock = std::move(lock);
    return {std::move(store), "", false};
  }
  SqliteFailure failure = store->_db.Failure();
  store->_db.KeepLogOnClose();
  store.reset();  // the connection must be closed before its files move
  if (!IsDamage(failure) || !FileExists(path)) return InMemory(path, failure.message, true);
  return OpenAfterDamage(path, failure, std::move(lock));
}

PrefsOpening SqlitePrefs::OpenAfterDamage(const std::string& path, const SqliteFailure& damage, ProfileLock lock) {
  std::string aside = CorruptCopyPath(path, std::chrono::system_clock::now());
  std::string moveError;
  if (!MoveDatabaseAside(path, aside, moveError))
    return InMemory(path, damage.message + "; it cannot be moved aside: " + moveError, false);
  std::string notice = fmt::format("Preferences at {} are damaged ({}); moved them to {} and starting from defaults",
                                   path, damage.message, aside);
  Log::Error(SOURCE, notice);
  std::unique_ptr<SqlitePrefs> store(new SqlitePrefs(path));
  if (!store->Connect()) {
    std::string reason = store->_db.Failure().message;
    store.reset();
    return InMemory(path, reason, false);
  }
  store->_lock = std::move(lock);
  return {std::move(store), notice, false};
}

PrefsOpening SqlitePrefs::InMemory(const std::string& path, const std::string& reason, bool readWhatIsThere) {
  std::string notice = fmt::format("Progress will not be saved: the preferences at {} cannot be used ({})", path, reason);
  Log::Error(SOURCE, notice);
  std::unique_ptr<MemoryPrefs> memory = readWhatIsThere ? ReadSnapshot(path) : std::make_unique<MemoryPrefs>();
  memory->StopSaving(notice);
  return {std::move(memory), notice, false};
}

// The values as they are, for a run that cannot write them: nothing is created or changed.
std::unique_ptr<MemoryPrefs> SqlitePrefs::ReadSnapshot(const std::string& path) {
  auto memory = std::make_unique<MemoryPrefs>();
  if (!FileExists(path)) return memory;
  SqliteDatabase db;
  SqliteStatement selectAll;
  bool read = db.Open(path, true) && db.Prepare(SELECT_ALL, selectAll) &&
              db.ReadRows(selectAll, [&](const std::vector<SqliteCell>& row) { LoadRow(path, row, *memory); });
  if (!read) {
    Log::Warning(SOURCE, fmt::format("Cannot read the values at {} either ({}); starting from defaults", path,
                                     db.Failure().message));
    return std::make_unique<MemoryPrefs>();
  }
  return memory;
}

bool SqlitePrefs::Connect() {
  return _db.Open(_path) && RefuseReadOnly() && CheckIntegrity() && CheckOwnership() && ApplySettings() &&
         _db.Exec(CREATE_TABLE) && PrepareStatements() && LoadAll();
}

bool SqlitePrefs::RefuseReadOnly() {
  return !_db.IsReadOnly() || _db.Fail(SQLITE_READONLY, "the file is read-only");
}

bool SqlitePrefs::ApplySettings() {
  std::string mode;
  if (!_db.QueryWord("PRAGMA journal_mode=WAL", mode)) return false;
  if (mode != "wal") Log::Warning(SOURCE, "Journal mode is " + mode + " instead of wal at " + _path);
  // FULL syncs the log on every commit: a committed write survives a power cut.
  return _db.Exec("PRAGMA synchronous=FULL");
}

// The first statement that reads the file: a file that is not a database fails here.
bool SqlitePrefs::CheckIntegrity() {
  std::string verdict;
  if (!_db.QueryWord("PRAGMA quick_check", verdict)) return false;
  return verdict == "ok" || _db.Fail(SQLITE_CORRUPT, "integrity check: " + verdict);
}

// Another program's database, or a prefs table the store cannot write, is left
// exactly as it is: checked before anything is changed.
bool SqlitePrefs::CheckOwnership() {
  std::string verdict;
  if (!_db.QueryWord(OTHER_TABLES, verdict)) return false;
  if (verdict == "foreign") return _db.Fail(SQLITE_ERROR, "it is another program's database: it has no prefs table");
  return verdict != "ours" || PrepareStatements();
}

bool SqlitePrefs::PrepareStatements() {
  return _db.Prepare(UPSERT, _upsert) && _db.Prepare(DELETE_ONE, _deleteOne) && _db.Prepare(DELETE_ALL, _deleteAll);
}

bool SqlitePrefs::LoadAll() {
  SqliteStatement selectAll;
  return _db.Prepare(SELECT_ALL, selectAll) &&
         _db.ReadRows(selectAll, [this](const std::vector<SqliteCell>& row) { LoadRow(_path, row, _cache); });
}

// A table written by something else may hold keys that are not text (NULL, BLOB) or
// values the store cannot hold: those rows are skipped, never read as something else.
void SqlitePrefs::LoadRow(const std::string& path, const std::vector<SqliteCell>& row, MemoryPrefs& into) {
  const std::string* key = row.size() == 2 ? std::get_if<std::string>(&row[0]) : nullptr;
  if (key == nullptr) {
    Log::Warning(SOURCE, fmt::format("Skipping a row at {}: its key is not text", path));
    return;
  }
  std::optional<PrefValue> value = FromCell(row[1]);
  if (value) PutInCache(into, *key, *value);
  else Log::Warning(SOURCE, fmt::format("Skipping \"{}\" at {}: not an int, float or string", *key, path));
}

bool SqlitePrefs::Store(const std::string& key, const PrefValue& value) {
  // SQLite turns NaN into NULL, which would read back as a different value.
  const float* number = std::get_if<float>(&value);
  if (number != nullptr && std::isnan(*number)) {
    Log::Error(SOURCE, fmt::format("Cannot save \"{}\": NaN is not storable", key));
    return false;
  }
  // The cache holds what the file holds: a value written again costs a sync for nothing.
  if (SameValue(_cache.Get(key), value)) return true;
  PutInCache(_cache, key, value);  // the run goes on with it either way
  if (!SavingProblem().empty()) return true;  // kept for the run, as the player was told
  if (_db.Run(_upsert, {key, ToCell(value)})) return true;
  WriteFailed(fmt::format("save \"{}\"", key));
  return false;
}

void SqlitePrefs::WriteFailed(const std::string& action) {
  std::string why = fmt::format("Progress will not be saved from now on: cannot {} at {} ({})", action, _path,
                                _db.Failure().message);
  Log::Error(SOURCE, why);
  StopSaving(why);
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
  _cache.DeleteKey(key);
  if (SavingProblem().empty() && !_db.Run(_deleteOne, {key})) WriteFailed(fmt::format("delete \"{}\"", key));
}

void SqlitePrefs::DeleteAll() {
  _cache.DeleteAll();
  if (SavingProblem().empty() && !_db.Run(_deleteAll, {})) WriteFailed("delete all preferences");
}

// Writes are already durable; this only folds the log back into the main file.
void SqlitePrefs::Flush() {
  if (SavingProblem().empty() && !_db.Checkpoint())
    Log::Warning(SOURCE, fmt::format("Cannot checkpoint {}: {}", _path, _db.Failure().message));
}

}  // namespace engine
