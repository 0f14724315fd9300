/*
 * Shows why saving stopped in a panel that is built from its template for the first text worth
 * showing and then reused, each later text replacing the one before.
 */
#include "game/SaveNotice.h"

#include "engine/GameObject.h"
#include "engine/Log.h"

SaveNotice::SaveNotice(engine::Scene& scene, engine::AssetLoader& assets, engine::Container& container,
                       engine::Prefs& prefs)
    : _scene(scene), _assets(assets), _container(container) {
  _stopped = prefs.SavingStopped.Subscribe([this](const std::string& why) { Show(why); });
}

void SaveNotice::Show(const std::string& text) {
  // A template that fails to load leaves _label empty, so the next text tries again.
  if (text.empty() || (!_label && !Build())) return;
  _label->text = text;
}

bool SaveNotice::Build() {
  auto loaded = _assets.LoadTemplate(TEMPLATE);
  if (!loaded.Ok()) return false;  // logged by the loader; the log still tells the player
  auto& panel = _scene.Instantiate(**loaded.Value, nullptr, &_container);
  _label = panel.GetComponentInChildren<engine::UIText>(true);
  return static_cast<bool>(_label);
}
