#pragma once
// The catalogue's level caption: prefix and the level number as players count it.
#include <string>

#include "engine/Component.h"
#include "engine/Event.h"

class LevelSystem;
namespace engine {
class UIText;
class TemplateFieldReader;
}  // namespace engine

class UILevel : public engine::ComponentT<UILevel> {
 public:
  UILevel() { SetHooks(0); }
  UILevel(const UILevel& other) : ComponentT(other), _prefix(other._prefix) { SetHooks(0); }

  void Inject(engine::Container& container) override;
  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;
  void ReadFields(engine::TemplateFieldReader& reader);

  std::string _prefix = "Level: ";

 private:
  void SetCaption();
  engine::Ref<LevelSystem> _levelSystem;
  engine::Ref<engine::UIText> _text;
  engine::Subscription _levelLoaded;
};
