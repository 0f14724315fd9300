// The SQLite store on a damaged file: the input is the file (and, past a 0xFF 0xFE
// mark, its -wal log). Opening never crashes; the store it gives keeps a write, and a
// file that opened for saving opens again afterwards with that write in it.
#include <cstdlib>

#include "FuzzSupport.h"
#include "engine/sqlite/SqlitePrefs.h"

namespace fs = std::filesystem;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::SilenceLog();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fs::path folder = fuzz::ScratchDir() / "store";
  std::error_code ignored;
  fs::remove_all(folder, ignored);
  fs::create_directories(folder);
  std::string bytes = fuzz::Text(data, size);
  std::string path = (folder / "prefs.db").string();
  size_t mark = bytes.find("\xFF\xFE");
  fuzz::WriteFile(path, bytes.substr(0, mark));
  if (mark != std::string::npos) fuzz::WriteFile(path + "-wal", bytes.substr(mark + 2));

  bool saving = false;
  {
    auto opening = engine::SqlitePrefs::Open(path);
    for (const auto& key : opening.Store->Keys()) (void)opening.Store->Get(key);
    opening.Store->SetInt("fuzz-written", 7);
    if (opening.Store->GetInt("fuzz-written") != 7) std::abort();
    saving = opening.Saving();
  }
  if (saving) {
    auto again = engine::SqlitePrefs::Open(path);
    if (!again.Saving() || again.Store->GetInt("fuzz-written") != 7) std::abort();  // a committed write was lost
  }
  return 0;
}
