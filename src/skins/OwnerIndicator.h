#pragma once
// The pulse that marks the player's buildings as a match starts: rings in the human
// side's colour that grow and fade, a few times over, then go away. Bot and neutral
// buildings, and buildings already retired, never pulse; a building retired during
// the start step loses its pulse there and then.
//
// Lives with the skins because it reads the side's colour; the match controller's
// GamePreStarted starts it.
#include "battle/IOwnerIndicator.h"
#include "engine/Event.h"
#include "engine/Math.h"
#include "engine/SpriteRenderer.h"

class Building;
class GameplayController;
class SkinManager;
namespace engine {
class TemplateFieldReader;
}

class OwnerIndicator : public engine::ComponentT<OwnerIndicator, IOwnerIndicator> {
 public:
  OwnerIndicator() { SetHooks(0); }
  OwnerIndicator(const OwnerIndicator& other);

  void Inject(engine::Container& container) override;
  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void RemapRefs(const engine::CloneMap& map) override;

  void ReadFields(engine::TemplateFieldReader& reader);

  void SetInactive() override;
  bool IsPulsing() const;

  // Editor-set.
  void SetSpriteRenderer(engine::Ref<engine::SpriteRenderer> sprite) { _spriteRenderer = std::move(sprite); }
  void Configure(int beamCounter, float endSize, float duration, float startAlpha);
  int BeamCounter() const { return _beamCounter; }
  float Duration() const { return _duration; }

 private:
  void OnGamePreStarted();
  void Pulse(engine::Color sideColor);
  void Hide();
  engine::Color SideColor() const;
  uint64_t TweenId() const { return InstanceId(); }

  engine::Ref<engine::SpriteRenderer> _spriteRenderer;
  int _beamCounter = 6;
  float _endSize = 8;
  float _duration = 0.5f;
  float _startAlpha = 0.5f;
  engine::Ref<Building> _building;
  engine::Ref<GameplayController> _gameplayController;
  engine::Ref<SkinManager> _skinManager;
  engine::Vec3 _startScale = engine::Vec3::One();
  engine::Subscription _preStarted;
};
