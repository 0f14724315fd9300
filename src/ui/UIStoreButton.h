#pragma once
// The menu's way into the store, marked while a skin the player owns waits for an ad
// to unlock it.
#include "engine/Component.h"
#include "engine/GameObject.h"

namespace Quarnel::SkinSystem {
class SkinSystem;
}
namespace engine {
class TemplateFieldReader;
}

class UIStoreButton : public engine::ComponentT<UIStoreButton> {
 public:
  UIStoreButton() { SetHooks(0); }
  UIStoreButton(const UIStoreButton& other) : ComponentT(other), _mark(other._mark) { SetHooks(0); }

  void Inject(engine::Container& container) override;
  void OnEnable() override;
  void RemapRefs(const engine::CloneMap& map) override { map.RemapInPlace(_mark); }
  void ReadFields(engine::TemplateFieldReader& reader);

  // Run whenever the menu shows.
  void OnUpdate();

 private:
  engine::Ref<engine::GameObject> _mark;
  engine::Ref<Quarnel::SkinSystem::SkinSystem> _skinSystem;
};
