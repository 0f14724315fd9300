/*
 * Forwards the match controller's catalogue calls to the owning LevelSystem and keeps no state of
 * its own.
 */
#include "match/LevelSystemCatalogue.h"

#include "match/LevelSystem.h"

void LevelSystemCatalogue::LoadLast() { _owner.LoadLast(); }
void LevelSystemCatalogue::IncreaseLevelNum() { _owner.IncreaseLevelNum(); }
int LevelSystemCatalogue::RawLevelNum() const { return _owner.RawLevelNum(); }
int LevelSystemCatalogue::LoopNum() const { return _owner.LoopNum(); }
