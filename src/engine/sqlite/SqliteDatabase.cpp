/*
 * Wraps one SQLite connection and turns its result codes into a bool plus a stored failure. Values
 * cross as SqliteCell: ReadRow copies columns out of a stepped statement, and Bind puts them into
 * one. Open has to succeed before statements are prepared or run. Success does not clear the
 * stored failure, so it is meaningful only right after a call has answered false.
 */
#include "engine/sqlite/SqliteDatabase.h"

#include <sqlite3.h>

#include <climits>

namespace engine {
namespace {

SqliteCell ReadCell(sqlite3_stmt* statement, int column) {
  switch (sqlite3_column_type(statement, column)) {
    case SQLITE_INTEGER: return static_cast<int64_t>(sqlite3_column_int64(statement, column));
    case SQLITE_FLOAT: return sqlite3_column_double(statement, column);
    case SQLITE_TEXT: {
      // The text is fetched before its size, so that the count belongs to the UTF-8 form. Passing
      // the length keeps embedded NULs.
      const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
      return std::string(text, static_cast<size_t>(sqlite3_column_bytes(statement, column)));
    }
    case SQLITE_BLOB: {
      const auto* bytes = static_cast<const char*>(sqlite3_column_blob(statement, column));
      int size = sqlite3_column_bytes(statement, column);
      // SQLite gives a null pointer for a zero-length blob, so the empty case never touches it.
      return SqliteBlob{size > 0 ? std::string(bytes, static_cast<size_t>(size)) : std::string()};
    }
    default: return std::monostate{};
  }
}

std::vector<SqliteCell> ReadRow(sqlite3_stmt* statement) {
  std::vector<SqliteCell> row;
  int columns = sqlite3_column_count(statement);
  for (int column = 0; column < columns; ++column) row.push_back(ReadCell(statement, column));
  return row;
}

// SQLITE_STATIC is safe: every statement is stepped and reset before the caller's
// values go out of scope.
int BindText(sqlite3_stmt* statement, int index, const std::string& text, bool asBlob) {
  // SQLite takes the length as an int, and a larger size would not survive the cast: for text, a
  // negative length means "read up to the terminator".
  if (text.size() > static_cast<size_t>(INT_MAX)) return SQLITE_TOOBIG;
  int size = static_cast<int>(text.size());
  return asBlob ? sqlite3_bind_blob(statement, index, text.data(), size, SQLITE_STATIC)
                : sqlite3_bind_text(statement, index, text.data(), size, SQLITE_STATIC);
}

int BindCell(sqlite3_stmt* statement, int index, const SqliteCell& cell) {
  // The cases are positions in SqliteCell: 1 is int64_t, 2 double, 3 string, 4 SqliteBlob, and 0,
  // the monostate, binds NULL. Reordering the variant means renumbering these.
  switch (cell.index()) {
    case 1: return sqlite3_bind_int64(statement, index, std::get<int64_t>(cell));
    case 2: return sqlite3_bind_double(statement, index, std::get<double>(cell));
    case 3: return BindText(statement, index, std::get<std::string>(cell), false);
    case 4: return BindText(statement, index, std::get<SqliteBlob>(cell).bytes, true);
    default: return sqlite3_bind_null(statement, index);
  }
}

}  // namespace

void SqliteCloser::operator()(sqlite3* db) const { sqlite3_close_v2(db); }
void SqliteFinalizer::operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }

bool SqliteDatabase::Open(const std::string& path, bool readOnly) {
  sqlite3* db = nullptr;
  int flags = readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
  int code = sqlite3_open_v2(path.c_str(), &db, flags, nullptr);
  // SQLite hands out a handle even when opening fails; it still has to be closed.
  _db.reset(db);
  if (_db == nullptr) return Fail(SQLITE_NOMEM, "out of memory");
  sqlite3_extended_result_codes(db, 1);
  if (code != SQLITE_OK) return FailFromConnection();
  // A second process briefly holding the write lock should not look like a failure.
  sqlite3_busy_timeout(db, 1000);
  return true;
}

bool SqliteDatabase::IsReadOnly() const { return sqlite3_db_readonly(_db.get(), "main") == 1; }

bool SqliteDatabase::Exec(const char* sql) {
  if (sqlite3_exec(_db.get(), sql, nullptr, nullptr, nullptr) != SQLITE_OK) return FailFromConnection();
  return true;
}

bool SqliteDatabase::QueryWord(const char* sql, std::string& word) {
  SqliteStatement statement;
  if (!Prepare(sql, statement)) return false;
  word.clear();
  // Reads to the end, so an error on a later row still fails the query. When no row starts with
  // non-empty text, `word` stays empty and the answer is still true.
  return ReadRows(statement, [&word](const std::vector<SqliteCell>& row) {
    if (word.empty() && !row.empty() && std::holds_alternative<std::string>(row[0]))
      word = std::get<std::string>(row[0]);
  });
}

bool SqliteDatabase::Prepare(const char* sql, SqliteStatement& statement) {
  sqlite3_stmt* raw = nullptr;
  int code = sqlite3_prepare_v3(_db.get(), sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
  // A failed prepare leaves `raw` null, so this also drops whatever statement the caller held
  // before.
  statement.reset(raw);
  if (code != SQLITE_OK) return FailFromConnection();
  return true;
}

bool SqliteDatabase::Bind(sqlite3_stmt* statement, int index, const SqliteCell& cell) {
  int code = BindCell(statement, index, cell);
  if (code == SQLITE_OK) return true;
  // BindText can refuse a value before SQLite sees it; the connection then has no error to report,
  // so the message is given here.
  if (code == SQLITE_TOOBIG) return Fail(code, "value too big");
  return FailFromConnection();
}

bool SqliteDatabase::Run(SqliteStatement& statement, std::initializer_list<SqliteCell> parameters) {
  sqlite3_stmt* raw = statement.get();
  int index = 1;
  bool ok = true;
  // SQLite numbers parameters from 1. After a failed bind the rest are skipped and nothing is
  // stepped, but the cleanup below still runs.
  for (const SqliteCell& cell : parameters) ok = ok && Bind(raw, index++, cell);
  if (ok && sqlite3_step(raw) != SQLITE_DONE) ok = FailFromConnection();
  sqlite3_reset(raw);
  // The bindings point into the caller's values, which end with the call; a kept statement must
  // not hold on to them.
  sqlite3_clear_bindings(raw);
  return ok;
}

bool SqliteDatabase::ReadRows(SqliteStatement& statement, const RowReader& reader) {
  sqlite3_stmt* raw = statement.get();
  int code;
  while ((code = sqlite3_step(raw)) == SQLITE_ROW) reader(ReadRow(raw));
  bool ok = code == SQLITE_DONE || FailFromConnection();
  sqlite3_reset(raw);
  return ok;
}

bool SqliteDatabase::Checkpoint() {
  // Passive mode copies what it can without waiting for readers or writers, so success does not
  // prove that the whole log was folded in.
  int code = sqlite3_wal_checkpoint_v2(_db.get(), nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
  return code == SQLITE_OK || FailFromConnection();
}

void SqliteDatabase::KeepLogOnClose() {
  if (_db != nullptr) sqlite3_db_config(_db.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
}

bool SqliteDatabase::Fail(int code, std::string message) {
  // The low byte of an extended code is its primary code: 267 (SQLITE_CORRUPT_VTAB) & 255 = 11
  // (SQLITE_CORRUPT). Callers can compare with primary codes alone.
  _failure = {code & 0xff, std::move(message)};
  return false;
}

bool SqliteDatabase::FailFromConnection() {
  return Fail(sqlite3_extended_errcode(_db.get()), sqlite3_errmsg(_db.get()));
}

}  // namespace engine
