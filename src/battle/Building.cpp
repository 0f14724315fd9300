/*
 * Runs a building's life in battle, from finding its sibling components to capture and retirement.
 * Arrivals go through TryOccupy, which adds to or removes from the population and, on capture,
 * changes the owner, stats and skin. Most calls to siblings are guarded, so a building lacking one
 * skips that work or reports zero. Visual effects run as tweens under one shared id, so killing by
 * that id stops them all. Awake must run before Start, which uses the owner and components it
 * sets.
 */
#include "battle/Building.h"

#include "battle/Fighter.h"
#include "battle/IOwnerIndicator.h"
#include "battle/PathHolder.h"
#include "battle/Population.h"
#include "battle/Spawner.h"
#include "engine/ColliderComponents.h"
#include "engine/Container.h"
#include "engine/Scene.h"
#include "engine/TweenManager.h"

using engine::Color;
using engine::Vec3;

namespace {
struct BuildingEvents {
  engine::Event<Building&, PlayerType> occupied;
};
}  // namespace

// The event lives in scene-local storage, so subscribers hear captures from their own scene only.
engine::Event<Building&, PlayerType>& Building::BuildingOccupied(engine::Scene& scene) {
  return scene.Local<BuildingEvents>().occupied;
}

// Copies just the editor-set fields. Owner, tweens, look state and the skin subscription begin at
// their defaults, and the clone's own Awake and Start fill them in.
Building::Building(const Building& other)
    : ComponentT(other),
      _playerOnStart(other._playerOnStart),
      _selectionSprite(other._selectionSprite),
      _aimSprite(other._aimSprite),
      _aimEnemyColor(other._aimEnemyColor),
      _aimAlliedColor(other._aimAlliedColor),
      _debugText(other._debugText),
      _isDebugEnabled(other._isDebugEnabled) {
  SetHooks(0);
}

// After copying, these references still point at the source's sprites and label; remapping turns
// them to the clone's.
void Building::RemapRefs(const engine::CloneMap& map) {
  map.RemapInPlace(_selectionSprite);
  map.RemapInPlace(_aimSprite);
  map.RemapInPlace(_debugText);
}

void Building::Inject(engine::Container& container) {
  _vibrationManager = container.Resolve<IVibrationManager>();
  _skinManager = container.Resolve<ISkinManager>();
  _metaController = container.Resolve<BuildingBalanceService>();
}

void Building::Awake() {
  _currentPlayer = _playerOnStart;
  if (_debugText) _debugText->SetEnabled(_isDebugEnabled);
  _spawner = GetComponent<Spawner>();
  _population = GetComponent<Population>();
  _pathHolder = GetComponent<PathHolder>();
  _skinSetter = GetComponent<IBuildingSkinSetter>();
}

// Both sprites are enabled but made transparent at once, so from here on alpha alone decides
// whether a ring shows.
void Building::Start() {
  if (_selectionSprite) _selectionSprite->SetEnabled(true);
  if (_aimSprite) _aimSprite->SetEnabled(true);
  HideRing(_selectionSprite.Get(), _selectionTween, 0);
  HideRing(_aimSprite.Get(), _aimTween, 0);
  SelectSkin(false);
  if (_skinManager) _skinsChanged = _skinManager->SkinsChanged.Subscribe([this] { SelectSkin(false); });
  Deselect();
  UpdateStats();
}

// The single Kill covers pulse, shake and rings through their shared id. Resetting the
// subscription stops later skin changes from calling into a destroyed building.
void Building::OnDestroy() {
  if (engine::TweenManager* tweens = Tweens()) tweens->Kill(InstanceId());
  _skinsChanged.Reset();
}

engine::TweenManager* Building::Tweens() const { return scene() ? &scene()->tweens() : nullptr; }

const IBuildingBalance& Building::Balance() const {
  return _metaController ? _metaController->Balance() : _defaultBalance;
}

// ---- reads

float Building::CurrentPopulation() const {
  return _population ? static_cast<float>(_population->CurrentPopulation()) : 0.f;
}

engine::Ref<::Fighter> Building::Fighter() const { return _spawner ? _spawner->Fighter() : engine::Ref<::Fighter>(); }

float Building::LastBlockTimestamp() const { return _population ? _population->LastBlockTimestamp() : 0.f; }

StateInfo Building::AttackedStateInfo(PlayerType player) const {
  const IBuildingBalance& balance = Balance();
  return {balance.PeekPopulationRate(player), balance.GetBuildingPopulationLimit(player)};
}

float Building::BurstDelay() const { return _spawner ? _spawner->GetBurstDelay() : 0.f; }

float Building::BurstWidth() const { return _pathHolder ? _pathHolder->GetPathWidth() : 0.f; }

// Without a PathHolder this gives an empty array rather than a null pointer, so GetDistance can
// dereference the result.
PathArray Building::GetPath(const Building& target) const {
  return _pathHolder ? _pathHolder->GetPath(target) : PathArray(std::make_shared<const std::vector<PathNode>>());
}

// Adds straight distances between the midpoints of neighbouring path nodes: midpoints at x = 0, 3
// and 5 give 3 + 2 = 5. A path of fewer than two nodes gives 0, the same answer as for the
// building itself.
float Building::GetDistance(const Building& other) const {
  if (&other == this) return 0;
  PathArray path = GetPath(other);
  float length = 0;
  for (size_t i = 1; i < path->size(); ++i)
    length += Vec3::Distance((*path)[i - 1].GetPointByStep(0.5f), (*path)[i].GetPointByStep(0.5f));
  return length;
}

// ---- owner and stats

void Building::ApplyStats(PlayerType owner) {
  if (!_population) return;
  _population->SetPopulationLimit(static_cast<int>(Balance().GetBuildingPopulationLimit(owner)));
  _population->SetPopulationRate(Balance().GetPopulationRate(owner));
}

// Sets owner, limit and rate but leaves the current count alone; UpdateStats is the one that
// resets it.
void Building::SetStartOwner(PlayerType owner) {
  ChangeOwner(owner);
  ApplyStats(owner);
}

void Building::UpdateStats() {
  if (_population) _population->SetCurrentPopulation(static_cast<int>(Balance().GetStartPopulation(_currentPlayer)));
  ApplyStats(_currentPlayer);
}

// The owner is stored first because the pulse's skin callback and the event's listeners may read
// it.
void Building::ChangeOwner(PlayerType owner) {
  _currentPlayer = owner;
  PlayOwnerPulse();
  if (scene()) BuildingOccupied(*scene()).Invoke(*this, owner);
}

void Building::PlayOwnerPulse() {
  engine::TweenManager* tweens = Tweens();
  if (!tweens) return;
  // This also stops a running shake or ring fade, as they carry the same id.
  tweens->Kill(InstanceId());
  // A Vec3 of equal parts carries the swell through the tween.
  auto getSwell = [this] { return Vec3(_lookSwell, _lookSwell, _lookSwell); };
  auto setSwell = [this](Vec3 s) { SwellLook(s.x); };
  auto sequence = tweens->Sequence(Life());
  Vec3 pulse(OWNER_PULSE_SCALE, OWNER_PULSE_SCALE, OWNER_PULSE_SCALE);
  // The look grows from its current swell to 1.3 in 0.15 s, changes skin at the peak, then returns
  // to 1 in another 0.15 s. Starting from the current swell avoids a jump when a pulse interrupts
  // another.
  sequence.Append(tweens->To(getSwell, setSwell, pulse, OWNER_PULSE_SECONDS, Life()))
      .AppendCallback([this] { SelectSkin(false); })
      .Append(tweens->To(getSwell, setSwell, Vec3::One(), OWNER_PULSE_SECONDS, Life()))
      .SetId(InstanceId());
}

void Building::SelectSkin(bool isInactive) {
  if (_skinSetter) _skinSetter->SelectSkin(_currentPlayer, isInactive);
}

// ---- arrivals and sending

bool Building::TryOccupy(::Fighter& fighter) {
  if (!_population) return false;
  // Every arrival blocks the population, friendly or not, before the owner is compared.
  _population->Block();
  if (fighter.Owner() == _currentPlayer) {
    _population->Add(fighter.Amount());
    return true;
  }
  Shake();
  if (fighter.Owner() == PlayerType::First && _vibrationManager) _vibrationManager->VibratePeekTimeout();
  // Capture needs a zero result from Remove; any other result means defenders were still there and
  // the owner stays.
  if (_population->Remove(fighter.Amount()) != 0) return false;
  PlayerType newOwner = fighter.Owner();
  // Listeners of BuildingOccupied run inside this call, before the new owner's first units are
  // added, sending stops and the new limit and rate apply.
  ChangeOwner(newOwner);
  _population->Add(Population::SPAWN_AMOUNT_ON_OCCUPATION);
  if (_spawner) _spawner->StopSending();
  ApplyStats(newOwner);
  if (_isSelected) Deselect();
  return true;
}

void Building::Shake() {
  engine::TweenManager* tweens = Tweens();
  if (!tweens) return;
  // Completing, not killing, puts the look back where it stood before shaking.
  _shakeTween.Complete();
  // The look shakes, not the building: where it stands is part of the battle (fighters
  // leave from there, bots plan with it), and a cosmetic draw must not move it.
  _shakeTween = tweens->Shake([this] { return _lookOffset; }, [this](Vec3 offset) { MoveLook(offset); }, 0.1f,
                              0.07f, 0, 90, true, false, Life());
  _shakeTween.SetId(InstanceId());
}

void Building::MoveLook(Vec3 offset) { PoseLook(offset, _lookSwell); }

void Building::SwellLook(float swell) { PoseLook(_lookOffset, swell); }

// Places each child from its stored rest pose, so repeated calls build up no drift. The rest poses
// are taken on the first move away from rest. Shake and pulse each pass the other's current value,
// which lets them overlap.
void Building::PoseLook(Vec3 offset, float swell) {
  if (_lookRest.empty())
    for (auto& child : gameObject().children())
      _lookRest.push_back({engine::Ref<engine::GameObject>(*child), child->transform().localPosition(),
                           child->transform().localScale(), child->transform().localScale()});
  // The offset is in world units and the children's positions are local: an offset of 0.1 at scale
  // 0.25 becomes 0.4. A zero scale drops the offset instead of dividing by it.
  float scale = transform().lossyScale().x;
  Vec3 local = scale != 0 ? offset / scale : Vec3{};
  for (LookRest& rest : _lookRest) {
    if (!rest.child) continue;
    engine::Transform& t = rest.child->transform();
    // Positions swell about the building's origin, so a child at x = 2 moves to 2.6 at swell 1.3
    // and the parts keep their proportions.
    t.SetLocalPosition(rest.position * swell + local);
    // A child sized by something else meanwhile (a tower's range) keeps its new size.
    if (!(t.localScale() == rest.written)) rest.scale = _lookSwell != 0 ? t.localScale() / _lookSwell : t.localScale();
    rest.written = rest.scale * swell;
    t.SetLocalScale(rest.written);
  }
  // Stored only after the loop, because the size check above divides by the swell the children had
  // before this call.
  _lookOffset = offset;
  _lookSwell = swell;
  // Emptying the list makes the next move read the children afresh, including those added since.
  if (offset == Vec3{} && swell == 1) _lookRest.clear();  // back at rest exactly
}

// The spawner receives the whole current count; nothing is deducted here.
void Building::SendTo(Building& target) {
  if (!_spawner || !_population) return;
  _spawner->SpawnAndSend(_population->CurrentPopulation(), engine::Ref<Building>(target), GetPath(target));
}

// Returns what Remove reports, and blocks the population only when that is above zero.
int Building::RemovePopulation(int allocateAmount) {
  if (!_population) return 0;
  int taken = _population->Remove(allocateAmount);
  if (taken > 0) _population->Block();
  return taken;
}

// ---- selection rings

void Building::ShowRing(engine::SpriteRenderer* ring, engine::TweenHandle& tween, Color color, float seconds) {
  engine::TweenManager* tweens = Tweens();
  if (!ring || !tweens) return;
  // The old tween must stop first, or a fade in and a fade out would both write the ring's colour.
  tween.Kill();
  tween = tweens->To([ring] { return ring->color; }, [ring](Color c) { ring->color = c; }, color, seconds, ring->Life());
  tween.SetId(InstanceId());
}

void Building::HideRing(engine::SpriteRenderer* ring, engine::TweenHandle& tween, float seconds) {
  engine::TweenManager* tweens = Tweens();
  if (!ring || !tweens) return;
  tween.Kill();
  if (seconds <= 0) {  // the instant form: hidden now, not at the next tween step
    ring->color.a = 0;
    return;
  }
  tween = tweens->Fade([ring] { return ring->color; }, [ring](Color c) { ring->color = c; }, 0, seconds, ring->Life());
  tween.SetId(InstanceId());
}

void Building::SelectAsSource() {
  _isSelected = true;
  ShowRing(_selectionSprite.Get(), _selectionTween, _aimAlliedColor, RING_SECONDS);
}

// Lights the aim ring only and leaves the selected flag as it is; the colour depends on whether
// the first player owns this building.
void Building::SelectAsTarget() {
  ShowRing(_aimSprite.Get(), _aimTween, IsFirstPlayer() ? _aimAlliedColor : _aimEnemyColor, RING_SECONDS);
}

void Building::Deselect() {
  _isSelected = false;
  HideRing(_selectionSprite.Get(), _selectionTween, RING_SECONDS);
  HideRing(_aimSprite.Get(), _aimTween, RING_SECONDS);
}

// ---- retirement and developer text

void Building::SetInactive() {
  _isInactive = true;
  if (_population) _population->SetInactive();
  SelectSkin(true);
  if (auto indicator = gameObject().GetComponentInChildren<IOwnerIndicator>(true)) indicator->SetInactive();
  DisableCollider();
}

void Building::DisableCollider() {
  if (auto collider = gameObject().GetComponentInParent<engine::Collider2DComponent>()) collider->SetEnabled(false);
}

void Building::AppendDebugText(const std::string& text) {
  if (_isDebugEnabled && _debugText) _debugText->text += text + "\n";
}

void Building::ClearDebugText() {
  if (_isDebugEnabled && _debugText) _debugText->text.clear();
}

void Building::SetRings(engine::Ref<engine::SpriteRenderer> selection, engine::Ref<engine::SpriteRenderer> aim) {
  _selectionSprite = std::move(selection);
  _aimSprite = std::move(aim);
}

void Building::SetRingColors(Color aimEnemy, Color aimAllied) {
  _aimEnemyColor = aimEnemy;
  _aimAlliedColor = aimAllied;
}

// Only stores the values. Awake applies the flag to the label, so a later call does not change
// whether the label is shown.
void Building::SetDebugText(engine::Ref<engine::TextLabel> label, bool enabled) {
  _debugText = std::move(label);
  _isDebugEnabled = enabled;
}
