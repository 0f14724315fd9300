#pragma once
// A thin SQLite connection for the preferences store: calls report failure through
// their result and Failure(), never by throwing. sqlite3.h stays out of this header.
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

struct SqliteBlob {
  std::string bytes;
};
// A cell as SQLite holds it: NULL, INTEGER, REAL, TEXT or BLOB.
using SqliteCell = std::variant<std::monostate, int64_t, double, std::string, SqliteBlob>;

struct SqliteFailure {
  int code = 0;  // primary result code (SQLITE_CORRUPT, SQLITE_BUSY, ...)
  std::string message;
};

struct SqliteCloser {
  void operator()(sqlite3* db) const;
};
struct SqliteFinalizer {
  void operator()(sqlite3_stmt* statement) const;
};
using SqliteStatement = std::unique_ptr<sqlite3_stmt, SqliteFinalizer>;

class SqliteDatabase {
 public:
  using RowReader = std::function<void(const std::vector<SqliteCell>&)>;

  // Read-write (creating the file) unless `readOnly`.
  bool Open(const std::string& path, bool readOnly = false);
  bool IsReadOnly() const;
  bool Exec(const char* sql);
  // The first column of the first row, for pragmas that answer with a word.
  bool QueryWord(const char* sql, std::string& word);
  bool Prepare(const char* sql, SqliteStatement& statement);
  // Binds the parameters in order, steps to the end and resets the statement for reuse.
  bool Run(SqliteStatement& statement, std::initializer_list<SqliteCell> parameters);
  bool ReadRows(SqliteStatement& statement, const RowReader& reader);
  bool Checkpoint();
  // Closing normally folds the log into the main file and deletes it; a damaged
  // database is kept as found instead, log included.
  void KeepLogOnClose();

  const SqliteFailure& Failure() const { return _failure; }
  // For checks SQLite itself does not fail, such as an integrity report that is not "ok".
  bool Fail(int code, std::string message);

 private:
  bool FailFromConnection();
  bool Bind(sqlite3_stmt* statement, int index, const SqliteCell& cell);

  std::unique_ptr<sqlite3, SqliteCloser> _db;
  SqliteFailure _failure;
};

}  // namespace engine
