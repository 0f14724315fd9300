/*
 * Exercises the SQLite-backed preferences store on real files in scratch folders: a test opens a
 * store on prefs.db, writes, drops the store and opens the path again to see what reached the
 * disk. Opening returns the store together with a notice and flags, so the tests of damaged,
 * unusable, read-only or already opened files can compare what the player is told with what the
 * store does. A store holds its profile while it lives, so a test that wants to save again has to
 * drop the earlier store first. Scenarios that need a crash, a second process or a file size limit
 * run in a forked child, and the parent judges them by how the child ended.
 */
#include "engine/sqlite/SqlitePrefs.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cfloat>
#include <climits>
#include <cmath>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>

#include <fcntl.h>
#include <linux/fs.h>
#include <sqlite3.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include "engine/Log.h"
#include "engine/MemoryPrefs.h"
#include "PrefsScratchFolder.h"

using engine::LogCapture;
using engine::LogLevel;
using engine::PrefValue;
using engine::SqlitePrefs;

namespace {

// A file that cannot be opened yields an empty string, just like an empty file, because iteration
// over a failed stream ends at once.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Replaces the whole content. The stream closes when the function returns, so a store opened next
// sees the new bytes.
void WriteFile(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
}

// "prefs.db.corrupt-YYYYMMDDTHHMMSSZ"
bool IsCorruptCopyName(const std::string& name) {
  const std::string prefix = "prefs.db.corrupt-";
  const std::string stampShape = "ddddddddTddddddZ";  // d stands for a digit
  // The exact length, 17 + 16 = 33 characters, keeps the indexing below in range. It also rejects
  // the "-wal" companion of a moved file, which has the same start but is four characters longer.
  if (name.size() != prefix.size() + stampShape.size() || name.rfind(prefix, 0) != 0) return false;
  for (size_t i = 0; i < stampShape.size(); ++i) {
    char c = name[prefix.size() + i];
    // The cast is needed because isdigit is undefined for negative values, which a plain char can
    // hold when a file name has non-ASCII bytes.
    bool matches = stampShape[i] == 'd' ? std::isdigit(static_cast<unsigned char>(c)) != 0 : c == stampShape[i];
    if (!matches) return false;
  }
  return true;
}

// Sorted because directory_iterator gives entries in no specified order.
std::vector<std::string> FilesIn(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

class SqlitePrefsTest : public testing::Test {
 protected:
  // Keeps just the store and drops the notice and the flags of the opening; tests that check those
  // call SqlitePrefs::Open themselves.
  std::unique_ptr<engine::Prefs> Open() { return SqlitePrefs::Open(_path).Store; }
  // Opening can also hand back a MemoryPrefs, which passes the same getter and setter checks, so
  // tests about the disk confirm the dynamic type first.
  bool IsOnDisk(const engine::Prefs& prefs) { return dynamic_cast<const SqlitePrefs*>(&prefs) != nullptr; }

  // Must stay declared before _path, whose initialiser calls it; members are initialised in order
  // of declaration.
  PrefsScratchFolder _folder;
  std::string _path = _folder.File("prefs.db");
};

// The alternative held by the value, not the key text, decides which setter Store calls and which
// type must come back.
struct TypedCase {
  std::string key;
  PrefValue value;
};

// Values at the edges of each type, where a conversion on the way to the file or back would show.
// The NUL case passes its length, 3, because a string built from the bare literal would end after
// "a".
const std::vector<TypedCase>& TypedCases() {
  static const std::vector<TypedCase> cases = {
      {"int zero", 0},
      {"int max", INT_MAX},
      {"int min", INT_MIN},
      {"float whole", 1.0f},  // must not come back as an int
      {"float fraction", 0.1f},
      {"float denormal", FLT_TRUE_MIN},
      {"float max", FLT_MAX},
      {"float infinity", -INFINITY},
      {"text number", std::string("123")},  // must not come back as an int
      {"text real", std::string("1.5")},
      {"text empty", std::string()},
      {"text nul", std::string("a\0b", 3)},
      {"text unicode", std::string("\xC3\xA9\xF0\x9F\x98\x80")},
      {"text long", std::string(100'000, 'x')},
  };
  return cases;
}

// Picks the setter from the alternative the variant holds. The last branch expects a string;
// std::get throws for anything else.
void Store(engine::Prefs& prefs, const TypedCase& item) {
  if (auto* i = std::get_if<int>(&item.value)) EXPECT_TRUE(prefs.SetInt(item.key, *i));
  else if (auto* f = std::get_if<float>(&item.value)) EXPECT_TRUE(prefs.SetFloat(item.key, *f));
  else EXPECT_TRUE(prefs.SetString(item.key, std::get<std::string>(item.value)));
}

TEST_F(SqlitePrefsTest, ValuesKeepTheirTypeInMemoryAndAfterReopening) {
  {
    auto prefs = Open();
    ASSERT_TRUE(IsOnDisk(*prefs));
    for (const auto& item : TypedCases()) Store(*prefs, item);
    // Reads back from the store that wrote, before anything is reopened, so a failure here is not
    // about loading the file.
    for (const auto& item : TypedCases()) EXPECT_EQ(prefs->Get(item.key), item.value) << item.key;
  }
  // The first store was destroyed with its scope, so these values can only come from the file.
  auto reopened = Open();
  for (const auto& item : TypedCases()) {
    std::optional<PrefValue> value = reopened->Get(item.key);
    ASSERT_TRUE(value.has_value()) << item.key;
    // Variant equality already covers the type; the separate index check makes a changed type
    // visible as such in the failure output.
    EXPECT_EQ(value->index(), item.value.index()) << item.key;
    EXPECT_EQ(*value, item.value) << item.key;
  }
  // Equal counts show that no key was stored twice and no extra row shows up as a key.
  EXPECT_EQ(reopened->Keys().size(), TypedCases().size());
}

TEST_F(SqlitePrefsTest, NegativeZeroKeepsItsSign) {
  Open()->SetFloat("z", -0.0f);
  // -0.0f == 0.0f holds, so an equality check would miss a lost sign. The default is positive,
  // which makes a missing value fail as well.
  EXPECT_TRUE(std::signbit(Open()->GetFloat("z", 1.f)));
}

TEST_F(SqlitePrefsTest, TypedGettersAnswerTheDefaultForAnotherType) {
  auto prefs = Open();
  prefs->SetString("n", "123");
  prefs->SetFloat("f", 2.5f);
  // Getters do not convert: "123" is not parsed to 123, and further down 2.5 is not cut to 2.
  // Another stored type counts as no value, while the stored string itself stays readable.
  EXPECT_EQ(prefs->GetInt("n", 7), 7);
  EXPECT_EQ(prefs->GetString("n"), "123");
  EXPECT_EQ(prefs->GetInt("f", 7), 7);
  EXPECT_EQ(prefs->GetString("missing", "d"), "d");
  EXPECT_FLOAT_EQ(prefs->GetFloat("missing", 3.f), 3.f);
}

TEST_F(SqlitePrefsTest, OverwritingReplacesValueAndType) {
  {
    auto prefs = Open();
    prefs->SetInt("k", 1);
    prefs->SetInt("k", 2);
    // The third write changes the type too, so the row must take on the new type along with the
    // new value.
    prefs->SetString("k", "two");
  }
  auto reopened = Open();
  EXPECT_EQ(reopened->Get("k"), PrefValue(std::string("two")));
  // Three writes to one key must leave a single key, which shows that they replace and do not add.
  EXPECT_EQ(reopened->Keys(), std::vector<std::string>{"k"});
}

TEST_F(SqlitePrefsTest, DeletionsPersist) {
  {
    auto prefs = Open();
    prefs->SetInt("a", 1);
    prefs->SetInt("b", 2);
    prefs->SetInt("c", 3);
    prefs->DeleteKey("b");
    // Deleting an absent key must have no effect; the key list after reopening confirms that "a"
    // and "c" are untouched.
    prefs->DeleteKey("never there");
    EXPECT_TRUE(prefs->HasKey("a"));
    EXPECT_FALSE(prefs->HasKey("b"));
  }
  {
    auto prefs = Open();
    EXPECT_EQ(prefs->Keys(), (std::vector<std::string>{"a", "c"}));
    prefs->DeleteAll();
    EXPECT_TRUE(prefs->Keys().empty());
    // Written by the same store after DeleteAll, so the store must stay usable, and the last check
    // finds this key alone.
    prefs->SetInt("after", 4);
  }
  EXPECT_EQ(Open()->Keys(), std::vector<std::string>{"after"});
}

TEST_F(SqlitePrefsTest, KeysAndValuesThatLookLikeSqlAreStoredLiterally) {
  // Quotes, comment marks, wildcards and a parameter name would change a statement if keys were
  // pasted into its text. The empty key and the one with an embedded NUL are valid too; the latter
  // passes its length, 7, so that "key" after the NUL still belongs to it.
  const std::vector<std::string> keys = {
      "it's", "\"quoted\"", "'; DROP TABLE prefs; --", "k') ON CONFLICT DO NOTHING; --",
      "%", "_", "?1", "", std::string("nul\0key", 7), "Skin_\xC3\xA9",
  };
  {
    auto prefs = Open();
    // The value carries SQL of its own behind the key text, so both columns are tried with the
    // same kind of input.
    for (const auto& key : keys) ASSERT_TRUE(prefs->SetString(key, key + "'); DELETE FROM prefs; --"));
    prefs->SetInt("plain", 1);
    // A LIKE-style wildcard must delete only the key spelled that way.
    prefs->DeleteKey("%");
  }
  auto reopened = Open();
  EXPECT_FALSE(reopened->HasKey("%"));
  EXPECT_EQ(reopened->GetInt("plain"), 1);
  for (const auto& key : keys) {
    if (key == "%") continue;
    EXPECT_EQ(reopened->GetString(key), key + "'); DELETE FROM prefs; --") << key;
  }
  // Ten keys were written, "%" was deleted and "plain" added, which gives ten again.
  EXPECT_EQ(reopened->Keys().size(), keys.size());  // the others, plus "plain"
}

TEST_F(SqlitePrefsTest, NanIsRefusedAndTheOldValueKept) {
  auto prefs = Open();
  prefs->SetFloat("f", 1.5f);
  LogCapture log;
  // SQLite turns a bound NaN into NULL, so the number could not be read back. The setter has to
  // report failure and leave the earlier 1.5 in memory and in the file.
  EXPECT_FALSE(prefs->SetFloat("f", NAN));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "[SqlitePrefs] Cannot save \"f\""));
  EXPECT_FLOAT_EQ(prefs->GetFloat("f"), 1.5f);
  // The first store is still open here, so this one reads the file without being allowed to save,
  // which is enough to see what was committed.
  EXPECT_FLOAT_EQ(Open()->GetFloat("f"), 1.5f);
}

TEST_F(SqlitePrefsTest, UsesWriteAheadLogging) {
  // The store stays open while the files are inspected, because SQLite normally deletes the -wal
  // file when the last connection closes.
  auto prefs = Open();
  prefs->SetInt("a", 1);
  std::string header = ReadFile(_path);
  // A SQLite database begins with a 100-byte header, so this also keeps the indexes below in
  // range.
  ASSERT_GE(header.size(), 100u);
  EXPECT_EQ(header.substr(0, 16), std::string("SQLite format 3\0", 16));
  // Bytes 18 and 19 are the file format versions: 2 means WAL.
  EXPECT_EQ(header[18], 2);
  EXPECT_EQ(header[19], 2);
  EXPECT_TRUE(std::filesystem::exists(_path + "-wal"));
}

TEST_F(SqlitePrefsTest, FlushKeepsEverything) {
  {
    auto prefs = Open();
    for (int i = 0; i < 100; ++i) prefs->SetInt("k" + std::to_string(i), i);
    prefs->Flush();
  }
  auto reopened = Open();
  // The default -1 lies outside the stored range 0 to 99, so a lost "k0" cannot pass for its value
  // 0.
  for (int i = 0; i < 100; ++i) EXPECT_EQ(reopened->GetInt("k" + std::to_string(i), -1), i);
}

// Every commit adds a frame to the log; a value equal to the stored one adds none. The
// same number with another type, or 0 after -0, is another value and is written.
TEST_F(SqlitePrefsTest, OnlyChangedValuesAreWritten) {
  auto prefs = Open();
  prefs->SetInt("i", 1);
  prefs->SetFloat("f", 0.f);
  prefs->SetString("s", "text");
  // file_size throws when the file is missing, so this is first called after the writes above have
  // created the log.
  auto logSize = [this] { return std::filesystem::file_size(_path + "-wal"); };
  auto before = logSize();
  EXPECT_TRUE(prefs->SetInt("i", 1));
  EXPECT_TRUE(prefs->SetFloat("f", 0.f));
  EXPECT_TRUE(prefs->SetString("s", "text"));
  EXPECT_EQ(logSize(), before);

  struct Change {
    const char* name;
    std::function<void(engine::Prefs&)> write;
  };
  // The order matters: "i" becomes the int 2 first and then the float 2, so the second change
  // differs in type alone, and the float is what must be found after reopening.
  const std::vector<Change> changes = {
      {"another int", [](engine::Prefs& p) { p.SetInt("i", 2); }},
      {"the same number as a float", [](engine::Prefs& p) { p.SetFloat("i", 2.f); }},
      {"negative zero", [](engine::Prefs& p) { p.SetFloat("f", -0.f); }},
      {"another string", [](engine::Prefs& p) { p.SetString("s", "text2"); }},
  };
  for (const auto& change : changes) {
    SCOPED_TRACE(change.name);
    auto size = logSize();
    change.write(*prefs);
    EXPECT_GT(logSize(), size);
  }
  // Releases the profile and closes the database, so the checks below read what was saved.
  prefs.reset();
  auto reopened = Open();
  EXPECT_EQ(reopened->Get("i"), engine::PrefValue(2.f));
  EXPECT_TRUE(std::signbit(reopened->GetFloat("f", 1.f)));
  EXPECT_EQ(reopened->GetString("s"), "text2");
}

// A write that has returned is on disk even when the process dies right after it.
TEST_F(SqlitePrefsTest, WriteSurvivesKillRightAfterItReturns) {
  // Forks before the parent has opened a store, since a SQLite connection must not be carried over
  // a fork.
  pid_t child = fork();
  ASSERT_NE(child, -1);
  if (child == 0) {
    auto prefs = SqlitePrefs::Open(_path).Store;
    for (int i = 0; i < 20; ++i) prefs->SetInt("count", i);
    prefs->SetString("last", "written");
    // SIGKILL cannot be caught, so no destructor runs and the database is not closed. What the
    // parent finds must have been written by the setters themselves.
    raise(SIGKILL);
    _exit(1);  // not reached
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  // Makes sure the child died from the signal; a child that ended in another way would prove
  // nothing about a sudden death.
  ASSERT_TRUE(WIFSIGNALED(status));
  EXPECT_EQ(WTERMSIG(status), SIGKILL);
  auto reopened = Open();
  ASSERT_TRUE(IsOnDisk(*reopened));
  // The loop's last value, so the newest of the 20 writes must survive and not merely some earlier
  // one.
  EXPECT_EQ(reopened->GetInt("count", -1), 19);
  EXPECT_EQ(reopened->GetString("last"), "written");
}

// A way to spoil the file at the given path; it runs in a folder of its own, before the store is
// opened.
struct DamageCase {
  const char* name;
  std::function<void(const std::string& path)> damage;
};

// A real database whose table pages are overwritten: the header still looks fine.
void DamageTablePages(const std::string& path) {
  {
    auto prefs = SqlitePrefs::Open(path).Store;
    for (int i = 0; i < 200; ++i) prefs->SetString("key" + std::to_string(i), std::string(100, 'v'));
  }  // closing folds the log into the main file
  std::string bytes = ReadFile(path);
  // 200 values of 100 characters take at least 20,000 bytes, so a good part of the file lies
  // beyond the first 4096 bytes, which are kept. If the file were too small, there would be little
  // or nothing to damage.
  ASSERT_GT(bytes.size(), 8192u);
  std::fill(bytes.begin() + 4096, bytes.end(), '\xA5');
  WriteFile(path, bytes);
}

// The cases differ in how the damage can be noticed: three are no database from the first byte,
// one of them with log companions that have to move along, and one shows its damage only behind an
// intact header.
const std::vector<DamageCase>& DamageCases() {
  static const std::vector<DamageCase> cases = {
      {"garbage", [](const std::string& p) { WriteFile(p, std::string(5000, '\x7f') + "not a database"); }},
      {"text file", [](const std::string& p) { WriteFile(p, "player-spawn-level=3\n"); }},
      {"garbage with log",
       [](const std::string& p) {
         WriteFile(p, std::string(4096, '\x01'));
         WriteFile(p + "-wal", std::string(64, '\x02'));
         WriteFile(p + "-shm", std::string(64, '\x03'));
       }},
      {"damaged pages", DamageTablePages},
  };
  return cases;
}

TEST_F(SqlitePrefsTest, DamagedFileIsMovedAsideAndTheStoreStartsFresh) {
  for (const auto& item : DamageCases()) {
    SCOPED_TRACE(item.name);
    // A folder per case, so that the moved file of one case is not found by the next.
    PrefsScratchFolder folder;
    std::string path = folder.File("prefs.db");
    item.damage(path);
    std::string original = ReadFile(path);
    // Recorded before opening, because opening moves or creates files at these paths.
    bool hadLog = std::filesystem::exists(path + "-wal");

    LogCapture log;
    auto opening = SqlitePrefs::Open(path);
    auto& prefs = opening.Store;
    ASSERT_TRUE(IsOnDisk(*prefs));
    EXPECT_TRUE(opening.Saving());
    EXPECT_TRUE(prefs->Keys().empty());

    std::vector<std::string> names = FilesIn(folder.Path());
    auto aside = std::find_if(names.begin(), names.end(), IsCorruptCopyName);
    ASSERT_NE(aside, names.end());
    std::string asidePath = folder.File(*aside);
    // Moving aside must keep the damaged bytes exactly, so that nothing which might be recovered
    // is lost.
    EXPECT_EQ(ReadFile(asidePath), original);
    if (hadLog) {
      EXPECT_TRUE(std::filesystem::exists(asidePath + "-wal"));
    }
    ASSERT_EQ(log.Count(LogLevel::Error), 1);
    // Takes the first record, so the error must also come before any other message of the opening.
    const std::string& line = log.Records()[0].text;
    EXPECT_EQ(line.rfind("[SqlitePrefs] ", 0), 0u) << line;
    // The trailing space tells the original path from the moved one, which starts with the same
    // text but continues with ".corrupt-".
    EXPECT_NE(line.find(path + " "), std::string::npos) << line;
    EXPECT_NE(line.find(asidePath), std::string::npos) << line;
    EXPECT_EQ(opening.Notice, line.substr(std::string("[SqlitePrefs] ").size())) << "the player is told the same";

    ASSERT_TRUE(prefs->SetInt("fresh", 1));
    // Drops the store so that the next opening gets the profile and reads the value from the new
    // file.
    prefs.reset();
    EXPECT_EQ(SqlitePrefs::Open(path).Store->GetInt("fresh"), 1);
  }
}

TEST_F(SqlitePrefsTest, UnreachableFolderFallsBackToMemoryAndSaysSo) {
  // A plain file stands where the folder should be, so the path below it cannot be created, not
  // even by root.
  WriteFile(_folder.File("plain-file"), "x");
  std::string path = _folder.File("plain-file") + "/prefs.db";
  LogCapture log;
  auto opening = SqlitePrefs::Open(path);
  auto& prefs = opening.Store;
  EXPECT_NE(dynamic_cast<engine::MemoryPrefs*>(prefs.get()), nullptr);
  EXPECT_FALSE(opening.Saving());
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Progress will not be saved: the preferences at " + path));
  // The store keeps the reason itself, so code that holds only the store can still tell the
  // player.
  EXPECT_EQ(prefs->SavingProblem(), opening.Notice);
  EXPECT_TRUE(prefs->SetInt("still works", 5));
  EXPECT_EQ(prefs->GetInt("still works"), 5);
  EXPECT_EQ(ReadFile(_folder.File("plain-file")), "x");
}

// Files that cannot be used as they are: never moved, renamed or changed; what can be
// read is read; the run keeps its values in memory and the player is told why.
struct UnusableCase {
  const char* name;
  std::function<void(const std::string& path)> prepare;
  const char* reason;            // in the notice
  std::map<std::string, int> readable;  // values still read from the file
};

// Prepares a database through a connection of its own, closed before the store opens the file. The
// error text belongs to SQLite and must go back through sqlite3_free, which accepts null when
// there was no error.
void Sql(const std::string& path, const char* statements) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  char* error = nullptr;
  EXPECT_EQ(sqlite3_exec(db, statements, nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
  sqlite3_free(error);
  sqlite3_close(db);
}

const std::vector<UnusableCase>& UnusableCases() {
  static const std::vector<UnusableCase> cases = {
      {"a folder", [](const std::string& p) { std::filesystem::create_directory(p); }, "it is a folder", {}},
      {"a pipe", [](const std::string& p) { ASSERT_EQ(mkfifo(p.c_str(), 0600), 0); }, "not a regular file", {}},
      {"another program's database",
       [](const std::string& p) { Sql(p, "CREATE TABLE scores (name TEXT, points INT); INSERT INTO scores VALUES ('a', 1);"); },
       "another program's database", {}},
      {"a prefs table with NULL and BLOB keys and no unique key",
       [](const std::string& p) {
         // Without a unique key, SQLite refuses an upsert that names the key column in ON
         // CONFLICT, so this table can be read but not saved to; "good" is still expected with its
         // value 3.
         Sql(p, "CREATE TABLE prefs (key, value); INSERT INTO prefs VALUES (NULL, 1), (x'00ff', 2), ('good', 3);");
       },
       "ON CONFLICT", {{"good", 3}}},
      {"larger than any preferences file",
       [](const std::string& p) {
         // Seeking to the limit and writing one byte gives a file one byte too large without
         // writing out everything before it.
         std::ofstream out(p, std::ios::binary);
         out.seekp(static_cast<std::streamoff>(SqlitePrefs::MAX_FILE_BYTES));
         out.put('x');
       },
       "too large", {}},
  };
  return cases;
}

TEST_F(SqlitePrefsTest, UnusableFilesAreLeftAsTheyAreAndNothingIsSaved) {
  for (const auto& item : UnusableCases()) {
    SCOPED_TRACE(item.name);
    PrefsScratchFolder folder;
    std::string path = folder.File("prefs.db");
    item.prepare(path);
    // The folder and the pipe are not read: opening a pipe that has no writer would block. Their
    // empty string also skips the comparison at the end.
    std::string before = std::filesystem::is_regular_file(path) ? ReadFile(path) : "";
    LogCapture log;
    auto opening = SqlitePrefs::Open(path);
    EXPECT_FALSE(opening.Saving());
    EXPECT_NE(opening.Notice.find("Progress will not be saved"), std::string::npos) << opening.Notice;
    EXPECT_NE(opening.Notice.find(item.reason), std::string::npos) << opening.Notice;
    for (const auto& [key, value] : item.readable) EXPECT_EQ(opening.Store->GetInt(key, -1), value) << key;
    opening.Store->SetInt("new", 1);
    EXPECT_EQ(opening.Store->GetInt("new"), 1) << "the run goes on with the value";
    EXPECT_EQ(opening.Store->SavingProblem(), opening.Notice);
    // Closes the store before the folder is listed, so anything done on closing is covered by the
    // checks too.
    opening.Store.reset();
    std::vector<std::string> names = FilesIn(folder.Path());
    EXPECT_EQ(std::count_if(names.begin(), names.end(), IsCorruptCopyName), 0);
    if (!before.empty()) {
      EXPECT_EQ(ReadFile(path), before);
    }
  }
}

// Makes a file one this process cannot write: no write permission, or for root (who
// ignores permissions) the immutable flag; undone when it goes.
class WriteProtection {
 public:
  explicit WriteProtection(const std::string& path) : _path(path) {
    // The permission is tried first, and access then tells whether it has any effect: root still
    // passes the W_OK check on a 0444 file, and only then is the immutable flag needed.
    chmod(path.c_str(), 0444);
    if (access(path.c_str(), W_OK) != 0) {
      _protected = true;
      return;
    }
    _immutable = SetImmutable(true);
    _protected = _immutable;
  }
  ~WriteProtection() {
    // The flag has to go first, because the mode of an immutable file cannot be changed, nor could
    // the scratch folder delete the file.
    if (_immutable) SetImmutable(false);
    chmod(_path.c_str(), 0644);
  }
  // A copy would lift the protection in its destructor while the other object still reports the
  // file as protected.
  WriteProtection(const WriteProtection&) = delete;
  WriteProtection& operator=(const WriteProtection&) = delete;
  bool Protected() const { return _protected; }

 private:
  // Reads the current flags and changes a single bit, so the file's other attributes survive.
  // Returns false where the file system has no such flags or the process lacks the right to set
  // them.
  bool SetImmutable(bool on) {
    int fd = ::open(_path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    int flags = 0;
    bool done = ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
    // If reading the flags failed, nothing is written; otherwise a guess of zero plus this bit
    // would replace the real flags.
    done = done && ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    ::close(fd);
    return done;
  }

  std::string _path;
  bool _protected = false;
  // Set only when the flag was really applied, so the destructor knows whether there is a flag to
  // clear.
  bool _immutable = false;
};

// A file the player cannot write holds their progress all the same: it is read, never
// moved aside or replaced, and the run says that nothing will be saved.
TEST_F(SqlitePrefsTest, AReadOnlyFileIsReadButNeverMovedOrChanged) {
  {
    auto prefs = Open();
    ASSERT_TRUE(prefs->SetInt("saved_level_num", 12));
    prefs->Flush();
  }
  std::string before = ReadFile(_path);
  // Declared after the preparing store has closed and before the tested one opens, so it is
  // destroyed last of the two and covers the whole life of the read-only store.
  WriteProtection protection(_path);
  if (!protection.Protected()) GTEST_SKIP() << "this file system lets the test write any file";
  LogCapture log;
  auto opening = SqlitePrefs::Open(_path);
  EXPECT_FALSE(opening.Saving());
  EXPECT_NE(opening.Notice.find("Progress will not be saved"), std::string::npos) << opening.Notice;
  EXPECT_NE(opening.Notice.find("read-only"), std::string::npos) << opening.Notice;
  EXPECT_EQ(opening.Store->GetInt("saved_level_num"), 12) << "progress must not look reset";
  opening.Store->SetInt("saved_level_num", 13);
  EXPECT_EQ(opening.Store->GetInt("saved_level_num"), 13);
  opening.Store.reset();
  std::vector<std::string> names = FilesIn(_folder.Path());
  EXPECT_EQ(std::count_if(names.begin(), names.end(), IsCorruptCopyName), 0);
  EXPECT_EQ(ReadFile(_path), before);
}

// Keys that are not text cannot be read as anything; a usable table keeps working.
TEST_F(SqlitePrefsTest, RowsWithNullOrBlobKeysAreSkipped) {
  // The key column has no type, so it accepts NULL and a blob, but it is UNIQUE, which lets saving
  // work here, unlike the similar table among the unusable files.
  Sql(_path, "CREATE TABLE prefs (key UNIQUE, value); INSERT INTO prefs VALUES (NULL, 1), (x'00ff', 2), ('good', 3);");
  LogCapture log;
  auto opening = SqlitePrefs::Open(_path);
  ASSERT_TRUE(opening.Saving()) << opening.Notice;
  EXPECT_EQ(opening.Store->Keys(), std::vector<std::string>{"good"});
  // One warning for the NULL key and one for the blob key.
  EXPECT_EQ(log.Count(LogLevel::Warning), 2);
  EXPECT_TRUE(opening.Store->SetInt("good", 4));
  opening.Store.reset();
  EXPECT_EQ(Open()->GetInt("good"), 4);
}

TEST_F(SqlitePrefsTest, ASecondStoreOnTheProfileReadsItButWritesNothing) {
  auto first = Open();
  first->SetInt("level", 7);
  LogCapture log;
  auto second = SqlitePrefs::Open(_path);
  EXPECT_TRUE(second.InUse);
  EXPECT_FALSE(second.Saving());
  EXPECT_NE(second.Notice.find("another Tarvo process is using them"), std::string::npos) << second.Notice;
  EXPECT_EQ(second.Store->GetInt("level"), 7);
  // Changes the second store's memory alone; if it reached the file, the final check could find 1.
  second.Store->SetInt("level", 1);
  EXPECT_TRUE(first->SetInt("level", 8));
  // The second store closes first and the owner last, so the reopening below finds the profile
  // free.
  second.Store.reset();
  first.reset();
  EXPECT_EQ(Open()->GetInt("level"), 8) << "the second store never wrote";
}

TEST_F(SqlitePrefsTest, AnotherProcessIsRefusedTheProfileUntilTheFirstEnds) {
  auto first = Open();
  ASSERT_TRUE(IsOnDisk(*first));
  pid_t child = fork();
  ASSERT_NE(child, -1);
  if (child == 0) {
    LogCapture quiet;
    // The answer travels in the exit code: 0 means the profile was reported as in use. _exit skips
    // destructors, so the child neither closes the store it inherited nor deletes the parent's
    // scratch folder.
    _exit(SqlitePrefs::Open(_path).InUse ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the child was not refused";
  first.reset();
  EXPECT_TRUE(SqlitePrefs::Open(_path).Saving()) << "the lock goes with the store";
}

// A write that cannot commit (here: the file may not grow) stops saving for the run,
// says so once, and leaves the file with what had committed.
TEST_F(SqlitePrefsTest, AFailedWriteStopsSavingOnceAndKeepsTheFileWhole) {
  // Runs in a child because the file size limit applies to a whole process and, once lowered,
  // would hold for the tests that follow.
  pid_t child = fork();
  ASSERT_NE(child, -1);
  if (child == 0) {
    LogCapture quiet;
    auto prefs = SqlitePrefs::Open(_path).Store;
    prefs->SetInt("committed", 1);
    // Passing the limit raises SIGXFSZ, which ends the process by default; when it is ignored, the
    // write fails with an error that the store can handle.
    signal(SIGXFSZ, SIG_IGN);
    rlimit limit{200'000, 200'000};
    setrlimit(RLIMIT_FSIZE, &limit);
    int told = 0;
    auto subscription = prefs->SavingStopped.Subscribe([&told](const std::string&) { ++told; });
    bool failed = false;
    // Each value adds at least 20,000 bytes, so the limit of 200,000 is met after about ten
    // writes; the bound of 100 only stops the loop if no write fails.
    for (int i = 0; i < 100 && !failed; ++i) failed = !prefs->SetString("big" + std::to_string(i), std::string(20'000, 'x'));
    bool later = prefs->SetInt("after", 2);
    bool kept = prefs->GetInt("after") == 2;
    // Success takes all of it: one write failed, the next was accepted and kept in memory,
    // listeners were told exactly once, and the store names a problem.
    _exit(failed && later && kept && told == 1 && !prefs->SavingProblem().empty() ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  LogCapture log;
  auto reopened = SqlitePrefs::Open(_path);
  ASSERT_TRUE(reopened.Saving()) << reopened.Notice;
  EXPECT_TRUE(reopened.Notice.empty()) << "not damaged";
  EXPECT_EQ(reopened.Store->GetInt("committed"), 1);
  // "after" was set once saving had stopped, so it lived in the child's memory and must be missing
  // from the file.
  EXPECT_FALSE(reopened.Store->HasKey("after"));
}

TEST_F(SqlitePrefsTest, ReportsItsPath) {
  auto prefs = Open();
  ASSERT_TRUE(IsOnDisk(*prefs));
  // The cast relies on the type check above, since a static_cast to the wrong class would be
  // undefined.
  EXPECT_EQ(static_cast<SqlitePrefs&>(*prefs).Path(), _path);
}

}  // namespace
