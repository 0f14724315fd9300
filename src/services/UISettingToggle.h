#pragma once
// One on/off switch of the settings screen: the on picture or the off picture. It
// asks its settings screen to refresh it whenever it is enabled.
#include "engine/Component.h"
#include "engine/GameObject.h"

class UISettings;
namespace engine {
class TemplateFieldReader;
}

class UISettingToggle : public engine::ComponentT<UISettingToggle> {
 public:
  UISettingToggle() { SetHooks(0); }
  UISettingToggle(const UISettingToggle& other);

  void Awake() override;
  void OnEnable() override;
  void RemapRefs(const engine::CloneMap& map) override;
  void ReadFields(engine::TemplateFieldReader& reader);

  void SetToggle(bool toggle);
  bool IsToggled() const { return _onToggle && _onToggle->activeSelf(); }

 private:
  engine::Ref<engine::GameObject> _onToggle;
  engine::Ref<engine::GameObject> _offToggle;
  engine::Ref<UISettings> _settings;
};
