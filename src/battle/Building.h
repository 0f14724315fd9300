#pragma once
// The unit of territory: an owner, a population that grows to a cap, a spawner that
// sends it out, and paths to the other buildings of the stage. Fighters that arrive
// reinforce it (same owner) or wear it down and, once it is empty, capture it.
//
// Lives on one object with Population, Spawner and PathHolder (and optionally a skin
// setter and a Tower). All its tweens carry the building's InstanceId as their id.
#include <utility>
#include <vector>

#include "battle/BuildingBalanceService.h"
#include "battle/DefaultBuildingBalance.h"
#include "battle/IBuildingSkinSetter.h"
#include "battle/ISkinManager.h"
#include "battle/IVibrationManager.h"
#include "battle/PathNode.h"
#include "battle/PlayerType.h"
#include "battle/StateInfo.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/GameObject.h"
#include "engine/SpriteRenderer.h"
#include "engine/TextLabel.h"
#include "engine/TweenHandle.h"

class Fighter;
class PathHolder;
class Population;
class Spawner;
namespace engine {
class Scene;
class TweenManager;
}

class Building : public engine::ComponentT<Building> {
 public:
  // Every owner change in the world `scene` is: the building and its new owner.
  static engine::Event<Building&, PlayerType>& BuildingOccupied(engine::Scene& scene);

  Building() { SetHooks(0); }
  Building(const Building& other);

  void Inject(engine::Container& container) override;
  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void RemapRefs(const engine::CloneMap& map) override;

  PlayerType Owner() const { return _currentPlayer; }
  bool IsFirstPlayer() const { return _currentPlayer == PlayerType::First; }
  float CurrentPopulation() const;
  bool IsSelected() const { return _isSelected; }
  bool IsInactive() const { return _isInactive; }
  engine::Ref<::Fighter> Fighter() const;
  float LastBlockTimestamp() const;
  StateInfo CurrentStateInfo() const { return AttackedStateInfo(_currentPlayer); }
  // As it would be if `player` owned the building. For those who only look (the bots'
  // planner): it draws nothing, so looking never moves the battle's random sequence.
  StateInfo AttackedStateInfo(PlayerType player) const;
  float BurstDelay() const;
  float BurstWidth() const;

  void SetStartOwner(PlayerType owner);
  // A fighter arrives: true when it reinforced or captured, false when it only
  // reduced the defenders.
  bool TryOccupy(::Fighter& fighter);
  void SelectAsSource();
  void SelectAsTarget();
  void Deselect();
  void SendTo(Building& target);
  int RemovePopulation(int allocateAmount);
  PathArray GetPath(const Building& target) const;
  float GetDistance(const Building& other) const;
  void UpdateStats();
  void SetInactive();
  void AppendDebugText(const std::string& text);
  void ClearDebugText();

  // Editor-set.
  void SetPlayerOnStart(PlayerType owner) { _playerOnStart = owner; }
  void SetRings(engine::Ref<engine::SpriteRenderer> selection, engine::Ref<engine::SpriteRenderer> aim);
  void SetRingColors(engine::Color aimEnemy, engine::Color aimAllied);
  void SetDebugText(engine::Ref<engine::TextLabel> label, bool enabled);

  const engine::Ref<Spawner>& GetSpawner() const { return _spawner; }
  const engine::Ref<Population>& GetPopulation() const { return _population; }
  const engine::Ref<PathHolder>& GetPathHolder() const { return _pathHolder; }

 private:
  static constexpr float OWNER_PULSE_SCALE = 1.3f;
  static constexpr float OWNER_PULSE_SECONDS = 0.15f;
  static constexpr float RING_SECONDS = 0.3f;

  const IBuildingBalance& Balance() const;
  void ApplyStats(PlayerType owner);
  void ChangeOwner(PlayerType owner);
  void PlayOwnerPulse();
  void SelectSkin(bool isInactive);
  void Shake();
  void MoveLook(engine::Vec3 offset);
  void SwellLook(float swell);
  void PoseLook(engine::Vec3 offset, float swell);
  void ShowRing(engine::SpriteRenderer* ring, engine::TweenHandle& tween, engine::Color color, float seconds);
  void HideRing(engine::SpriteRenderer* ring, engine::TweenHandle& tween, float seconds);
  void DisableCollider();
  engine::TweenManager* Tweens() const;

  bool _isInactive = false;
  PlayerType _playerOnStart = PlayerType::Neutral;
  engine::Ref<engine::SpriteRenderer> _selectionSprite;
  engine::Ref<engine::SpriteRenderer> _aimSprite;
  engine::Color _aimEnemyColor{1, 0.3f, 0.3f, 1};
  engine::Color _aimAlliedColor{0.3f, 1, 0.3f, 1};
  engine::Ref<engine::TextLabel> _debugText;
  bool _isDebugEnabled = false;
  engine::Ref<IVibrationManager> _vibrationManager;
  engine::Ref<ISkinManager> _skinManager;
  engine::Ref<BuildingBalanceService> _metaController;
  DefaultBuildingBalance _defaultBalance;
  PlayerType _currentPlayer = PlayerType::Neutral;
  engine::Ref<Spawner> _spawner;
  engine::Ref<Population> _population;
  engine::Ref<PathHolder> _pathHolder;
  engine::Ref<IBuildingSkinSetter> _skinSetter;
  bool _isSelected = false;
  engine::TweenHandle _selectionTween;
  engine::TweenHandle _aimTween;
  engine::TweenHandle _shakeTween;
  // The look is the building's children: shaking moves them and the owner pulse swells
  // them, while the building's own transform (read by spawning, paths and bots) stays.
  struct LookRest {
    engine::Ref<engine::GameObject> child;
    engine::Vec3 position;  // where it stood
    engine::Vec3 scale;     // its size unswollen
    engine::Vec3 written;   // the size last given to it
  };
  engine::Vec3 _lookOffset{};  // how far the shake has moved the children, world units
  float _lookSwell = 1;        // how much the owner pulse has grown them
  std::vector<LookRest> _lookRest;
  engine::Subscription _skinsChanged;
};
