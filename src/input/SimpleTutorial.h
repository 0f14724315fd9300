#pragma once
// The first matches' pointing hand: at the start of a match it walks from the human
// side's start building to the nearest other building of the stage, over and over,
// until the player sends or the match ends. Switched off (its object inactive), it
// shows nothing: the scene decides on which matches it is on.
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Math.h"
#include "match/StopType.h"

class Building;
class GameplayController;
class ILevelLoader;
class LevelInfo;
namespace engine {
class TemplateFieldReader;
}

class SimpleTutorial : public engine::ComponentT<SimpleTutorial> {
 public:
  static constexpr float PRESSED_SCALE = 0.7f;
  static constexpr float PRESS_SECONDS = 0.5f;
  static constexpr float MOVE_SECONDS = 1;
  static constexpr float RELEASE_SECONDS = 0.5f;

  SimpleTutorial() { SetHooks(0); }
  SimpleTutorial(const SimpleTutorial& other);

  void Inject(engine::Container& container) override;
  void Start() override;
  void OnDisable() override { RemoveHand(); }
  void OnDestroy() override;
  void RemapRefs(const engine::CloneMap& map) override;
  void ReadFields(engine::TemplateFieldReader& reader);

  void OnGameStarted();
  void OnGameStopped(StopType type);
  void OnSent();

  const engine::Ref<engine::GameObject>& Hand() const { return _hand; }
  engine::Vec3 StartScale() const { return _startScale; }
  void SetHandPrefab(engine::Ref<engine::GameObject> prefab) { _handPrefab = std::move(prefab); }

  // Of the stage's buildings other than `from`, the nearest (ties: the earlier one).
  static engine::Ref<Building> NearestOther(const LevelInfo& level, const Building& from);

 private:
  void ShowHand(const Building& player, const Building& target);
  void RemoveHand();

  engine::Ref<engine::GameObject> _handPrefab;
  engine::Ref<GameplayController> _gameplayController;
  engine::Ref<ILevelLoader> _levelController;
  engine::Vec3 _startScale = engine::Vec3::One();
  engine::Ref<engine::GameObject> _hand;
  engine::Subscription _gameStartedSubscription;
  engine::Subscription _gameStoppedSubscription;
  engine::Subscription _sentSubscription;
};
