#pragma once
// For every side: its units in play (fighters on the move plus the population of its
// buildings in the stage being played) and whether it still owns a building. From
// that, which sides are alive, announced as they appear and disappear, and how many
// are still in play. Values are frozen between matches except at a level change.
#include <array>
#include <vector>

#include "battle/IMatchState.h"
#include "battle/PlayerType.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "match/ILevelLoader.h"

class Building;
class Fighter;
class LevelInfo;

class ForcesBalance : public engine::ComponentT<ForcesBalance> {
 public:
  ForcesBalance() { SetHooks(engine::HOOK_UPDATE); }
  ForcesBalance(const ForcesBalance& other);

  engine::Event<int> PlayerCountChanged;
  engine::Event<PlayerType> PlayerAppeared;
  engine::Event<PlayerType> PlayerDisappeared;

  void Inject(engine::Container& container) override;
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  // Current-stage buildings owned by the human side.
  int Zones() const;
  int FirstPlayerUnits() const { return static_cast<int>(GetPlayerFullAmount(PlayerType::First)); }
  bool IsFirstAlive() const { return IsAlive(PlayerType::First); }
  bool IsAnyBotAlive() const;
  float GetPlayerFullAmount(PlayerType player) const { return _fullAmount[Index(player)]; }
  // Sides in play at the last evaluation, neutral included while it owns a building.
  int PlayersCount() const { return _playersCount; }
  // Bot sides alive now: the enemies the human side still has to beat.
  int BotsInPlay() const;

 private:
  static size_t Index(PlayerType player) { return static_cast<size_t>(player); }
  bool IsAlive(PlayerType player) const;
  void OnLevelChanged(LevelInfo& level);
  void OnFighterCreated(const Fighter& fighter);
  void OnFighterDied(const Fighter& fighter);
  void ResetSides();
  void FillFullAmount();
  void SumBuildings();
  int AnnounceSides();
  bool Announce(PlayerType player);

  engine::Ref<ILevelLoader> _levelController;
  engine::Ref<IMatchState> _gameplayController;
  std::vector<PlayerType> _players;
  std::vector<engine::Ref<Building>> _buildings;
  int _playersCount = 0;
  std::array<float, PLAYER_TYPE_COUNT> _freeCounts{};
  std::array<float, PLAYER_TYPE_COUNT> _fullAmount{};
  std::array<bool, PLAYER_TYPE_COUNT> _isAnyBuilding{};
  std::array<bool, PLAYER_TYPE_COUNT> _playerAppearedSet{};
  bool _hasLevel = false;  // nothing is evaluated before the first level change
  engine::Subscription _levelChangedSubscription;
  engine::Subscription _fighterCreatedSubscription;
  engine::Subscription _fighterDiedSubscription;
};
