#pragma once
// The absolute level caption: a prefix, a space and the number of stages ever won plus one.
#include <string>

#include "engine/Component.h"

class EventUIDispatcher;
class GameplayController;
namespace engine {
class UIText;
class TemplateFieldReader;
}  // namespace engine

class UILevelNumSetter : public engine::ComponentT<UILevelNumSetter> {
 public:
  UILevelNumSetter() { SetHooks(0); }
  UILevelNumSetter(const UILevelNumSetter& other);

  void Inject(engine::Container& container) override;
  void OnEnable() override;
  void RemapRefs(const engine::CloneMap& map) override;
  void ReadFields(engine::TemplateFieldReader& reader);

  void SetText(const std::string& text);

  engine::Ref<engine::UIText> _text;
  std::string _string;

 private:
  void Refresh();
  engine::Ref<GameplayController> _gameplayController;
  engine::Ref<EventUIDispatcher> _dispatcher;
  bool _registered = false;
};
