#pragma once
// A star that twinkles for as long as it exists: turned a little at random, it grows
// from nothing in a second and fades out in half a second, over and over.
#include "engine/Component.h"

class UIStarsAnimation : public engine::ComponentT<UIStarsAnimation> {
 public:
  static constexpr int MIN_ANGLE = -30;  // degrees, inclusive
  static constexpr int MAX_ANGLE = 30;   // exclusive
  static constexpr float GROW_SECONDS = 1;
  static constexpr float FADE_SECONDS = 0.5f;

  UIStarsAnimation() { SetHooks(0); }
  UIStarsAnimation(const UIStarsAnimation& other) : ComponentT(other) { SetHooks(0); }

  void OnEnable() override;
  void OnDestroy() override;

 private:
  void StartLoop();
  void Reset();

  bool _started = false;
};
