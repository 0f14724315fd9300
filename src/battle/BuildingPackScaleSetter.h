#pragma once
// Gives every building under it one uniform scale: a tuning aid for a pack of
// buildings. Scale is not cosmetic: it sets path width, fighter size and speed.
#include "engine/Component.h"

class BuildingPackScaleSetter : public engine::ComponentT<BuildingPackScaleSetter> {
 public:
  BuildingPackScaleSetter() { SetHooks(0); }

  void SetScale();

  // Editor-set.
  void SetScaleValue(float scale) { _scale = scale; }
  float Scale() const { return _scale; }

 private:
  float _scale = 0.25f;
};
