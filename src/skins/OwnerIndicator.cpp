/*
 * Plays a repeating grow-and-fade tween on a sprite when the match controller announces its
 * pre-start, provided the parent building is active and belongs to the first player. Awake records
 * the building and the authored scale, which Pulse and Hide restore later; Start subscribes and
 * then hides the object. The sequence carries an id taken from the instance, so a restart, a
 * retirement or destruction can stop it with one Kill.
 */
#include "skins/OwnerIndicator.h"

#include "battle/Building.h"
#include "engine/Container.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/TemplateFieldReader.h"
#include "engine/TweenManager.h"
#include "match/GameplayController.h"
#include "skins/SkinManager.h"

using engine::Color;
using engine::Vec3;

namespace {
// How far into a beam its fade begins, as a share of the beam.
constexpr float FADE_START_SHARE = 0.25f;
}  // namespace

// Copies the authored settings only; the clone gets its services from Inject, its building and
// start scale from Awake, and its subscription from Start.
OwnerIndicator::OwnerIndicator(const OwnerIndicator& other)
    : ComponentT(other),
      _spriteRenderer(other._spriteRenderer),
      _beamCounter(other._beamCounter),
      _endSize(other._endSize),
      _duration(other._duration),
      _startAlpha(other._startAlpha) {
  SetHooks(0);
}

void OwnerIndicator::RemapRefs(const engine::CloneMap& map) { map.RemapInPlace(_spriteRenderer); }

void OwnerIndicator::Configure(int beamCounter, float endSize, float duration, float startAlpha) {
  _beamCounter = beamCounter;
  _endSize = endSize;
  _duration = duration;
  _startAlpha = startAlpha;
}

void OwnerIndicator::ReadFields(engine::TemplateFieldReader& reader) {
  reader.Field("_spriteRenderer", _spriteRenderer).Field("_beamCounter", _beamCounter).Field("_endSize", _endSize);
  reader.Field("_duration", _duration).Field("_startAlpha", _startAlpha);
  reader.Check("_beamCounter", _beamCounter >= 1, "must be at least 1");
  reader.Check("_endSize", _endSize > 0, "must be above 0");
  reader.Check("_duration", _duration > 0, "must be above 0");
  reader.Check("_startAlpha", _startAlpha >= 0 && _startAlpha <= 1, "must be from 0 to 1");
}

void OwnerIndicator::Inject(engine::Container& container) {
  _gameplayController = container.Resolve<GameplayController>();
  _skinManager = container.Resolve<SkinManager>();
}

void OwnerIndicator::Awake() {
  _building = gameObject().GetComponentInParent<Building>();
  _startScale = transform().localScale();
}

void OwnerIndicator::Start() {
  if (_gameplayController)
    _preStarted = _gameplayController->GamePreStarted.Subscribe([this] { OnGamePreStarted(); });
  // Hiding leaves the subscription in place, so the pre-start event can still reach the object and
  // Pulse can switch it on again.
  Hide();
}

void OwnerIndicator::OnDestroy() {
  // The tween callbacks hold a plain reference to the transform and a plain pointer to the sprite,
  // so the sequence has to end before those go away.
  if (scene()) scene()->tweens().Kill(TweenId());
  _preStarted.Reset();
}

bool OwnerIndicator::IsPulsing() const {
  return gameObject().activeSelf() && scene() && scene()->tweens().IsTweening(TweenId());
}

void OwnerIndicator::OnGamePreStarted() {
  if (!_building || _building->IsInactive() || !_building->IsFirstPlayer()) return;
  Pulse(SideColor());
}

Color OwnerIndicator::SideColor() const {
  if (!_skinManager) return Color::White();
  // The first player is enough here, because OnGamePreStarted lets no other owner through.
  auto setting = _skinManager->GetSkinByPlayer(PlayerType::First);
  return setting.Color ? setting.Color->Palette().SpawnerLevel0.Color : Color::White();
}

void OwnerIndicator::Pulse(Color sideColor) {
  if (!scene()) return;
  engine::TweenManager& tweens = scene()->tweens();
  // An older sequence would otherwise keep writing scale and alpha alongside the new one.
  tweens.Kill(TweenId());
  gameObject().SetActive(true);
  engine::Transform& t = transform();
  t.SetLocalScale(_startScale);  // a second start begins from the authored size, not a grown one
  engine::SpriteRenderer* sprite = _spriteRenderer.Get();
  if (sprite) sprite->color = sideColor.WithAlpha(_startAlpha);
  auto beam = tweens.Sequence(Life());
  beam.Append(tweens.To([&t] { return t.localScale(); }, [&t](Vec3 s) { t.SetLocalScale(s); },
                        Vec3(_endSize, _endSize, _endSize), _duration, Life()));
  // With the default beam of 0.5 s the fade starts at 0.125 s and lasts 0.375 s, so growth and
  // fade end together and the fade does not lengthen the beam.
  if (sprite)
    beam.Insert(FADE_START_SHARE * _duration,
                tweens.Fade([sprite] { return sprite->color; }, [sprite](Color c) { sprite->color = c; }, 0,
                            (1 - FADE_START_SHARE) * _duration, sprite->Life())
                    .SetEase(engine::Ease::Linear));
  // Each loop starts again from the authored size and the start alpha; the defaults give 6 beams
  // of 0.5 s, so Hide runs after 3 s.
  beam.SetLoops(_beamCounter, engine::LoopType::Restart).SetId(TweenId()).OnComplete([this] { Hide(); });
}

void OwnerIndicator::SetInactive() {
  // Killed before hiding, so no running tween can overwrite the scale that Hide restores.
  if (scene()) scene()->tweens().Kill(TweenId());
  Hide();
}

void OwnerIndicator::Hide() {
  transform().SetLocalScale(_startScale);
  gameObject().SetActive(false);
}
