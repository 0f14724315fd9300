/*
 * Runs a looping hand animation from the GameStarted event until a send, a stop, or the
 * component's disabling or destruction. OnGameStarted picks the two buildings and passes them to
 * ShowHand, which instantiates the template and builds a tween sequence tagged with this
 * component's InstanceId. RemoveHand is the shared way out: it kills the tweens under that id and
 * destroys the hand. The start handler calls it first as well, so a second start replaces the hand
 * instead of adding one.
 */
#include "input/SimpleTutorial.h"

#include <limits>

#include "battle/Building.h"
#include "engine/Container.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/TemplateFieldReader.h"
#include "engine/TweenManager.h"
#include "input/InputManager.h"
#include "match/GameplayController.h"
#include "match/ILevelLoader.h"
#include "match/LevelInfo.h"
#include "match/Stage.h"

using engine::Vec3;

namespace {

// The hand points from just below a building, scaled like the building.
Vec3 HandPointOf(const Building& building, float scale) {
  // A building at (3, 4, 0) with scale 2 puts the hand at (3, 2, 0).
  return building.transform().position() + Vec3{0, -1, 0} * scale;
}

}  // namespace

// Carries over only the hand template; a clone has no hand, subscriptions or services until its
// own Inject, Start and match start.
SimpleTutorial::SimpleTutorial(const SimpleTutorial& other) : ComponentT(other), _handPrefab(other._handPrefab) {
  SetHooks(0);
}

void SimpleTutorial::RemapRefs(const engine::CloneMap& map) { map.RemapInPlace(_handPrefab); }

void SimpleTutorial::ReadFields(engine::TemplateFieldReader& reader) { reader.Field("_handPrefab", _handPrefab); }

void SimpleTutorial::Inject(engine::Container& container) {
  _gameplayController = container.Resolve<GameplayController>();
  _levelController = container.Resolve<ILevelLoader>();
}

void SimpleTutorial::Start() {
  if (_gameplayController) {
    _gameStartedSubscription = _gameplayController->GameStarted.Subscribe([this] { OnGameStarted(); });
    _gameStoppedSubscription = _gameplayController->GameStopped.Subscribe([this](StopType t) { OnGameStopped(t); });
  } else {
    engine::Log::Warning("SimpleTutorial", "no GameplayController: the hand never shows");
  }
  _sentSubscription = InputManager::Sent(*scene()).Subscribe([this] { OnSent(); });
}

void SimpleTutorial::OnDestroy() {
  RemoveHand();
  // The handlers capture this, so the subscriptions must end before the component does.
  _gameStartedSubscription.Reset();
  _gameStoppedSubscription.Reset();
  _sentSubscription.Reset();
}

void SimpleTutorial::OnGameStopped(StopType) { RemoveHand(); }

void SimpleTutorial::OnSent() { RemoveHand(); }

void SimpleTutorial::OnGameStarted() {
  RemoveHand();
  // Subscriptions last until OnDestroy, not until disabling, so the event can arrive while the
  // component is switched off.
  if (!isActiveAndEnabled()) return;
  engine::Ref<LevelInfo> level = _levelController ? _levelController->CurrentLevel() : engine::Ref<LevelInfo>();
  if (!level) return;
  engine::Ref<Building> player = level->GetPlayerStartBuilding();
  if (!player) return;
  engine::Ref<Building> target = NearestOther(*level, *player);
  if (!target) return;  // nothing to point at
  ShowHand(*player, *target);
}

engine::Ref<Building> SimpleTutorial::NearestOther(const LevelInfo& level, const Building& from) {
  engine::Ref<Building> nearest;
  float best = std::numeric_limits<float>::infinity();
  Vec3 origin = from.transform().position();
  for (const auto& building : level.Buildings()) {
    // The origin building is at distance 0 from itself and would win every time if it were not
    // skipped.
    if (!building || building == &from) continue;
    float distance = Vec3::Distance(building->transform().position(), origin);
    if (distance < best) {
      best = distance;
      nearest = building;
    }
  }
  return nearest;
}

void SimpleTutorial::ShowHand(const Building& player, const Building& target) {
  if (!_handPrefab) {
    engine::Log::Warning("SimpleTutorial", "no hand template");
    return;
  }
  // The player building's scale also sets the offset below the target, whatever the target's own
  // scale is.
  float s = player.transform().localScale().x;
  engine::GameObject& hand = scene()->Instantiate(*_handPrefab);
  hand.transform().SetPosition(HandPointOf(player, s));
  hand.transform().SetRotation(engine::Quat::Identity());
  _hand = engine::Ref<engine::GameObject>(hand);
  // The template's scale times the building's: 0.5 and 2 give 1, which the press then shrinks to
  // 0.7.
  _startScale = hand.transform().localScale() * s;

  engine::TweenManager& tweens = scene()->tweens();
  engine::Transform& t = hand.transform();
  // These lambdas refer to the hand's transform, so they must not run once the hand is gone; that
  // is why the tweens are given hand.Life().
  auto getScale = [&t] { return t.localScale(); };
  auto setScale = [&t](Vec3 v) { t.SetLocalScale(v); };
  auto getPosition = [&t] { return t.position(); };
  auto setPosition = [&t](Vec3 v) { t.SetPosition(v); };
  // One loop takes 0.5 + 1 + 0.5 = 2 seconds: shrink, move to the target, grow back.
  auto sequence = tweens.Sequence(hand.Life());
  sequence.Append(tweens.To(getScale, setScale, _startScale * PRESSED_SCALE, PRESS_SECONDS, hand.Life()))
      .Append(tweens.To(getPosition, setPosition, HandPointOf(target, s), MOVE_SECONDS, hand.Life()))
      .Append(tweens.To(getScale, setScale, _startScale, RELEASE_SECONDS, hand.Life()))
      .SetLoops(-1, engine::LoopType::Restart)
      .SetId(InstanceId());
}

void SimpleTutorial::RemoveHand() {
  // Matches the id set on the sequence in ShowHand. The tweens go first, so none is left writing
  // to a destroyed hand.
  if (scene()) scene()->tweens().Kill(InstanceId());
  if (_hand && _hand->scene()) _hand->scene()->Destroy(*_hand);
  _hand.Reset();
}
