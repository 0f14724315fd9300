/*
 * Moves the player through the level list and announces what to build. Awake restores the
 * catalogue index and the level count from the injected prefs; later moves change them,
 * CreateLevel announces the level through LevelLoaded, and Save writes both numbers back.
 * IncreaseLevelNum moves and saves without announcing, so a following LoadLast is what builds the
 * new level. While the debug switch is on, the debug level is announced in place of the chosen
 * one.
 */
#include "match/LevelSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/Container.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "extensions/PrefsExtensions.h"

using Quarnel::Extensions::PrefsExtensions;

namespace {
// The non-negative remainder, taken in floats and truncated back, as the catalogue
// has always counted; for whole numbers it is the ordinary remainder.
int FloatMod(int value, int divisor) {
  float rest = std::fmod(static_cast<float>(value), static_cast<float>(divisor));
  // std::fmod keeps the sign of the value: -1 with divisor 5 leaves -1, which becomes 4 here.
  if (rest < 0) rest += static_cast<float>(divisor);
  return static_cast<int>(rest);
}
}  // namespace

LevelSystem::LevelSystem(Settings settings) : _settings(std::move(settings)) { SetHooks(0); }

// Only the settings and the label are taken over. The counters and prefs start at their defaults,
// and the catalogue member is built around the new object, so it forwards to the copy and not to
// the source.
LevelSystem::LevelSystem(const LevelSystem& other)
    : ComponentT(other), _settings(other._settings), _levelDebugText(other._levelDebugText) {
  SetHooks(0);
}

void LevelSystem::Inject(engine::Container& container) { _prefs = container.Resolve<engine::Prefs>(); }

void LevelSystem::BindTo(engine::Container& container) {
  container.Bind<LevelSystem>(*this);
  container.Bind<ILevelCatalogue>(_catalogue);
}

void LevelSystem::Awake() {
  Singleton::Awake();
  // The settings are this component's own copy: play never changes the authored list.
  if (_settings.Levels.empty()) engine::Log::Error(TypeName(), "The level list is empty");
  // Must come before the saved state is read, since repairing a saved index may divide by
  // RepeatLast.
  ClampRepeatLast();
  LoadSavedState();
}

void LevelSystem::ClampRepeatLast() {
  _settings.RepeatLast = std::min(_settings.RepeatLast, Count());
  // A cycle of no levels would take a remainder by zero.
  _settings.RepeatLast = std::max(_settings.RepeatLast, 1);
}

void LevelSystem::LoadSavedState() {
  if (!_prefs) engine::Log::Error(TypeName(), "No Prefs in the container; progress is not kept");
  _rawLevelNum = _prefs ? _prefs->GetInt(SAVED_LEVEL_RAW_NUM_PREFIX, 0) : 0;
  // A shortened catalogue (or a damaged store) leaves the saved index outside it.
  if (_rawLevelNum > Count() - 1 || _rawLevelNum < 0) _rawLevelNum = GetLevelNumByRepeatingType(_rawLevelNum);
  _levelNum = _prefs ? PrefsExtensions::GetBoundedInt(*_prefs, SAVED_LEVEL_NUM_PREFIX, 0, 0, PrefsExtensions::MAX_COUNTER)
                     : 0;
  LevelNumChanged.Invoke();
}

// Loops count from 1: with 5 levels, a level count of 12 gives 12 / 5 + 1 = 3.
int LevelSystem::LoopNum() const { return Count() > 0 ? _levelNum / Count() + 1 : 1; }

const Level& LevelSystem::Current() const {
  if (_rawLevelNum < 0 || _rawLevelNum >= Count()) return _none;
  return _settings.Levels[static_cast<size_t>(_rawLevelNum)];
}

Level LevelSystem::Next() const {
  if (Count() == 0) return _none;
  int next = _rawLevelNum + 1;
  if (next > Count() - 1) next = GetLevelNumByRepeatingType(next);
  return _settings.Levels[static_cast<size_t>(next)];
}

int LevelSystem::GetLevelNumByRepeatingType(int next) const {
  int count = Count();
  if (count == 0) return 0;
  switch (_settings.LevelRepeating) {
    case LevelRepeatingType::Restart:
      return FloatMod(next, count);
    case LevelRepeatingType::Last:
      // The remainder picks a place inside the repeated tail and the rest shifts it to the list's
      // end: with 12 levels and RepeatLast 4, index 12 gives 0 + 12 - 4 = 8. The result stays in
      // the list because RepeatLast was clamped to its size.
      return FloatMod(next, _settings.RepeatLast) + count - _settings.RepeatLast;
    case LevelRepeatingType::Random:
      return scene()->random().Range(0, count);
  }
  return 0;
}

// With 5 levels in Restart mode, stepping on from index 4 gives 5, which wraps to 0. A level count
// of 4 becomes 5 in Count mode, or 0 when the count restarts too. Listeners are told once both
// numbers are final.
void LevelSystem::Advance() {
  _rawLevelNum += 1;
  _levelNum += 1;
  if (_rawLevelNum > Count() - 1) {
    _rawLevelNum = GetLevelNumByRepeatingType(_rawLevelNum);
    if (_settings.LevelNumRepeating != LevelNumRepeatingType::Count && Count() > 0)
      _levelNum = FloatMod(_levelNum, Count());
  }
  LevelNumChanged.Invoke();
}

void LevelSystem::IncreaseLevelNum() {
  Advance();
  Save();
}

void LevelSystem::LoadNext() {
  Advance();
  CreateLevel(_rawLevelNum);
  Save();
}

void LevelSystem::LoadPrev() {
  _rawLevelNum = std::max(_rawLevelNum - 1, 0);
  _levelNum = std::max(_levelNum - 1, 0);
  CreateLevel(_rawLevelNum);
  Save();
}

// Leaves the level count alone and does not save, so a jump to another index reaches the store
// only with a later save.
void LevelSystem::Load(int n) {
  if (n < 0 || n > Count() - 1) n = 0;
  CreateLevel(n);
}

void LevelSystem::SetDebugEnabled(bool enabled) {
  if (enabled && !_settings.DebugLevel.LevelObjectReference().IsValid()) {
    engine::Log::Warning(TypeName(), "the level list names no debug level; the switch stays off");
    return;
  }
  _settings.IsDebugEnabled = enabled;
}

void LevelSystem::CreateLevel(int n) {
  if (_settings.IsDebugEnabled) {
    // Returns before the index and the label are touched, so the player's place in the catalogue
    // survives debug loads.
    LevelLoaded.Invoke(_settings.DebugLevel);
    return;
  }
  _rawLevelNum = n;
  if (_levelDebugText) _levelDebugText->text = Current().Id();
  LevelLoaded.Invoke(Current());
}

void LevelSystem::Save() {
  // Silent, because LoadSavedState has already logged the absent prefs.
  if (!_prefs) return;
  _prefs->SetInt(SAVED_LEVEL_RAW_NUM_PREFIX, _rawLevelNum);
  _prefs->SetInt(SAVED_LEVEL_NUM_PREFIX, _levelNum);
}
