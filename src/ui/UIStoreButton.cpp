/*
 * Works out whether the menu's store button should carry its mark, rescanning the catalogue
 * whenever the component is enabled or OnUpdate is called.
 */
#include "ui/UIStoreButton.h"

#include "engine/Container.h"
#include "engine/GameObject.h"
#include "engine/TemplateFieldReader.h"
#include "skins/SkinSystem.h"
#include "skins/TarvoSkin.h"

void UIStoreButton::ReadFields(engine::TemplateFieldReader& reader) { reader.Field("_mark", _mark); }

void UIStoreButton::Inject(engine::Container& container) {
  _skinSystem = container.Resolve<Quarnel::SkinSystem::SkinSystem>();
}

void UIStoreButton::OnEnable() { OnUpdate(); }

void UIStoreButton::OnUpdate() {
  bool waiting = false;
  // With no skin system, waiting stays false and the mark goes off.
  if (_skinSystem)
    for (auto* skin : _skinSystem->GetSkins())
      if (auto* tarvo = dynamic_cast<TarvoSkin*>(skin); tarvo && tarvo->IsAvailable() && tarvo->IsLocked()) waiting = true;
  if (_mark) _mark->SetActive(waiting);
}
