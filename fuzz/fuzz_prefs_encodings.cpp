// The preference encodings: any stored text decodes (or is reported as damaged)
// without a crash, and what is written reads back the same.
#include <cstdlib>

#include "FuzzSupport.h"
#include "engine/MemoryPrefs.h"
#include "extensions/PrefsExtensions.h"

using Quarnel::Extensions::PrefsExtensions;

namespace {

// Elements split at NUL bytes, so the fuzzer can shape arrays of any length.
std::vector<std::string> Elements(const std::string& text) {
  std::vector<std::string> out(1);
  for (char c : text) {
    if (c == '\0') out.emplace_back();
    else out.back() += c;
  }
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::SilenceLog();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string text = fuzz::Text(data, size);
  engine::MemoryPrefs prefs;
  prefs.SetString("stored", text);
  (void)PrefsExtensions::GetStringArray(prefs, "stored");
  (void)PrefsExtensions::GetDateTime(prefs, "stored");
  (void)PrefsExtensions::GetBool(prefs, "stored", true);

  auto elements = Elements(text);
  if (PrefsExtensions::SetStringArray(prefs, "array", elements) &&
      PrefsExtensions::GetStringArray(prefs, "array") != elements)
    std::abort();  // written and read back differently
  if (size >= 8) {
    int64_t binary = 0;
    for (int i = 0; i < 8; ++i) binary = (binary << 8) | data[i];
    if (auto date = engine::DateTime::FromBinary(binary)) {
      PrefsExtensions::SetDateTime(prefs, "date", *date);
      if (PrefsExtensions::GetDateTime(prefs, "date").ToBinary() != date->ToBinary()) std::abort();
    }
  }
  bool flag = size > 0 && (data[0] & 1);
  PrefsExtensions::SetBool(prefs, "flag", flag);
  if (PrefsExtensions::GetBool(prefs, "flag", !flag) != flag) std::abort();
  return 0;
}
