/*
 * Inject resolves the config, Awake gathers the sprite renderers and Start copies the colour into
 * those that still exist; without a config the sprites keep the colours they had.
 */
#include "battle/EnviromentColorSetter.h"

#include "battle/EnviromentConfig.h"
#include "engine/Container.h"
#include "engine/GameObject.h"

void EnviromentColorSetter::Inject(engine::Container& container) {
  _enviromentConfig = container.Resolve<EnviromentConfig>();
}

void EnviromentColorSetter::Awake() { _spriteRenderers = gameObject().GetComponentsInChildren<engine::SpriteRenderer>(true); }

void EnviromentColorSetter::Start() {
  if (!_enviromentConfig) return;
  for (auto& sprite : _spriteRenderers)
    if (sprite) sprite->color = _enviromentConfig->CurrentColor();
}
