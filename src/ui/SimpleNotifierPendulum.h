#pragma once
// Swings its object back and forth about its resting angles to draw the eye to an
// offer: for ever, or in bursts of a few beats with a pause between them.
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/TweenHandle.h"
#include "engine/TweenSequenceHandle.h"

namespace engine {
class TemplateFieldReader;
}

class SimpleNotifierPendulum : public engine::ComponentT<SimpleNotifierPendulum> {
 public:
  static constexpr float EASE_IN_SECONDS = 0.2f;

  SimpleNotifierPendulum() { SetHooks(0); }
  SimpleNotifierPendulum(const SimpleNotifierPendulum& other);

  void Awake() override;
  void Start() override;
  void OnDestroy() override { Kill(); }
  void ReadFields(engine::TemplateFieldReader& reader);

  void StartFx();
  void StartFx(float delay, int beats);
  void StopFx();
  bool IsSwinging() const { return _swing.IsActive(); }
  engine::Vec3 Angles() const { return *_angles; }

 private:
  engine::TweenHandle TurnTo(engine::Vec3 angles, float duration);
  void Kill();

  engine::Vec3 _halfRotation{0, 0, 8};
  float _duration = 1;
  bool _autoStart = true;
  engine::Vec3 _neutral{};  // the resting angles, taken when the object wakes
  std::shared_ptr<engine::Vec3> _angles = std::make_shared<engine::Vec3>();
  engine::TweenHandle _swing;
};
