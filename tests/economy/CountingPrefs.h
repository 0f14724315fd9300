#pragma once
// A memory store that counts writes, so a test can tell "nothing was written".
#include <string>

#include "engine/MemoryPrefs.h"

class CountingPrefs : public engine::MemoryPrefs {
 public:
  bool SetInt(const std::string& key, int value) override {
    ++Writes;
    return MemoryPrefs::SetInt(key, value);
  }
  bool SetFloat(const std::string& key, float value) override {
    ++Writes;
    return MemoryPrefs::SetFloat(key, value);
  }
  bool SetString(const std::string& key, const std::string& value) override {
    ++Writes;
    return MemoryPrefs::SetString(key, value);
  }
  int Writes = 0;
};
