#pragma once
// Different menu contents on the very first level (the tutorial's): one list of
// objects is on only there, the other only after it. Forced, every level counts as
// the first (the window's --tutorial).
#include <vector>

#include "engine/Component.h"

class EventUIDispatcher;
class GameplayController;
namespace engine {
class GameObject;
class TemplateFieldReader;
}  // namespace engine

class UIFirstLevelHandler : public engine::ComponentT<UIFirstLevelHandler> {
 public:
  UIFirstLevelHandler() { SetHooks(0); }
  UIFirstLevelHandler(const UIFirstLevelHandler& other);

  void Inject(engine::Container& container) override;
  void OnEnable() override;
  void RemapRefs(const engine::CloneMap& map) override;
  void ReadFields(engine::TemplateFieldReader& reader);

  void Switch();
  void SetForceFirstLevel(bool force);

  std::vector<engine::Ref<engine::GameObject>> _objectsToHideOnFirstLevel;
  std::vector<engine::Ref<engine::GameObject>> _objectsToShowOnFirstLevel;

 private:
  engine::Ref<GameplayController> _gameplayController;
  engine::Ref<EventUIDispatcher> _dispatcher;
  bool _registered = false;
  bool _forceFirstLevel = false;
};
