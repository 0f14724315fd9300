#pragma once
// What opening the player's preferences gave: the store, and what the player must
// be told about the file. A store whose file cannot be used is one in memory (with
// what could still be read from the file) whose SavingProblem says why.
#include <memory>
#include <string>

#include "engine/Prefs.h"

namespace engine {

struct PrefsOpening {
  std::unique_ptr<Prefs> Store;  // never null
  // A damaged file moved aside, the file in use by another process, or why nothing
  // will be saved; empty when the file opened as it should.
  std::string Notice;
  // Another process holds the profile: this one must not write it.
  bool InUse = false;

  bool Saving() const { return Store && Store->SavingProblem().empty(); }
};

}  // namespace engine
