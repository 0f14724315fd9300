#pragma once
// Paints every sprite under it (itself included) in the scene's environment colour
// on its first frame.
#include <vector>

#include "engine/Component.h"
#include "engine/SpriteRenderer.h"

class EnviromentConfig;

class EnviromentColorSetter : public engine::ComponentT<EnviromentColorSetter> {
 public:
  EnviromentColorSetter() { SetHooks(0); }

  void Inject(engine::Container& container) override;
  void Awake() override;
  void Start() override;

 private:
  engine::Ref<EnviromentConfig> _enviromentConfig;
  std::vector<engine::Ref<engine::SpriteRenderer>> _spriteRenderers;
};
