/*
 * Tallies each side's strength and announces when sides come into or drop out of play. Fighter
 * events change only _freeCounts; FillFullAmount copies those into _fullAmount, adds the building
 * populations, and lets AnnounceSides compare the result with what was last announced. This runs
 * every frame of a started match, and once on a level change even if no match is on. The per-side
 * arrays are indexed by the PlayerType value.
 */
#include "match/ForcesBalance.h"

#include "battle/Building.h"
#include "battle/Fighter.h"
#include "engine/Container.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "match/LevelInfo.h"

ForcesBalance::ForcesBalance(const ForcesBalance& other) : ComponentT(other) { SetHooks(engine::HOOK_UPDATE); }

void ForcesBalance::Inject(engine::Container& container) {
  _levelController = container.Resolve<ILevelLoader>();
  _gameplayController = container.Resolve<IMatchState>();
  if (!_levelController) engine::Log::Warning(TypeName(), "No ILevelLoader in the container");
  if (!_gameplayController) engine::Log::Warning(TypeName(), "No IMatchState in the container");
}

// Must be filled before the first evaluation; with an empty list only the neutral side would be
// counted.
void ForcesBalance::Awake() { _players.assign(ALL_PLAYER_TYPES.begin(), ALL_PLAYER_TYPES.end()); }

void ForcesBalance::Start() {
  if (_levelController)
    _levelChangedSubscription = _levelController->FollowLevels([this](LevelInfo& level) { OnLevelChanged(level); });
  _fighterCreatedSubscription = Fighter::FighterCreated(*scene()).Subscribe([this](Fighter& f) { OnFighterCreated(f); });
  _fighterDiedSubscription = Fighter::FighterDied(*scene()).Subscribe([this](Fighter& f) { OnFighterDied(f); });
}

void ForcesBalance::OnDestroy() {
  _levelChangedSubscription.Reset();
  _fighterCreatedSubscription.Reset();
  _fighterDiedSubscription.Reset();
}

void ForcesBalance::Update() {
  if (_hasLevel && _gameplayController && _gameplayController->IsGameStarted()) FillFullAmount();
}

void ForcesBalance::OnFighterCreated(const Fighter& fighter) { _freeCounts[Index(fighter.Owner())] += 1; }

// The count balances only if the fighter has the same owner here as when it was created.
void ForcesBalance::OnFighterDied(const Fighter& fighter) { _freeCounts[Index(fighter.Owner())] -= 1; }

void ForcesBalance::OnLevelChanged(LevelInfo& level) {
  // Also forgets which sides were announced, so those alive in the new level get PlayerAppeared
  // again, with no PlayerDisappeared in between.
  ResetSides();
  _buildings = level.Buildings();
  _hasLevel = true;
  FillFullAmount();
}

void ForcesBalance::ResetSides() {
  _freeCounts.fill(0);
  _fullAmount.fill(0);
  _isAnyBuilding.fill(true);
  _playerAppearedSet.fill(false);
}

void ForcesBalance::FillFullAmount() {
  // Starts afresh from the free fighters each time, so populations never pile up between frames: 3
  // fighters plus buildings of 10 and 5 give 18.
  _fullAmount = _freeCounts;
  _isAnyBuilding.fill(false);
  SumBuildings();
  int count = AnnounceSides();
  bool changed = count != _playersCount;
  // Stored before the event, so a listener calling PlayersCount gets the new value. If one side
  // leaves as another appears, the count is equal and no event goes out.
  _playersCount = count;
  if (changed) PlayerCountChanged.Invoke(count);
}

void ForcesBalance::SumBuildings() {
  for (const auto& building : _buildings) {
    if (!building) continue;
    size_t owner = Index(building->Owner());
    _fullAmount[owner] += building->CurrentPopulation();
    _isAnyBuilding[owner] = true;
  }
}

int ForcesBalance::AnnounceSides() {
  // The neutral side goes last, after every playing side.
  int alive = 0;
  for (PlayerType player : _players)
    if (player != PlayerType::Neutral && Announce(player)) ++alive;
  if (Announce(PlayerType::Neutral)) ++alive;
  return alive;
}

bool ForcesBalance::Announce(PlayerType player) {
  bool alive = IsAlive(player);
  bool& announced = _playerAppearedSet[Index(player)];
  // The flag holds the last announced state, so a side that stays alive or stays out raises
  // nothing.
  if (alive && !announced) {
    announced = true;
    PlayerAppeared.Invoke(player);
  } else if (!alive && announced) {
    announced = false;
    PlayerDisappeared.Invoke(player);
  }
  return alive;
}

bool ForcesBalance::IsAlive(PlayerType player) const {
  size_t i = Index(player);
  // Either is enough: a side with only empty buildings is alive, and so is one with only fighters
  // on the move.
  return _fullAmount[i] > 0 || _isAnyBuilding[i];
}

bool ForcesBalance::IsAnyBotAlive() const { return BotsInPlay() > 0; }

int ForcesBalance::BotsInPlay() const {
  int bots = 0;
  for (PlayerType player : ALL_PLAYER_TYPES)
    if (IsBot(player) && IsAlive(player)) ++bots;
  return bots;
}

// Asks the buildings for their present owners, so it can differ from the amounts, which date from
// the last evaluation.
int ForcesBalance::Zones() const {
  int zones = 0;
  for (const auto& building : _buildings)
    if (building && building->Owner() == PlayerType::First) ++zones;
  return zones;
}
