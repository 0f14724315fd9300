#pragma once
// Different menu contents on the very first level (the tutorial's): one list of
// objects is on only there, the other only after it. Forced, every level counts as
// the first (the window's --tutorial).
#include <vector>

#include "engine/Component.h"
#include "extensions/DebugMarked.h"

class EventUIDispatcher;
class GameplayController;
namespace engine {
class GameObject;
class TemplateFieldReader;
}  // namespace engine

class UIFirstLevelHandler : public engine::ComponentT<UIFirstLevelHandler>,
                            public Quarnel::DebugTool::DebugMarked<UIFirstLevelHandler> {
 public:
  UIFirstLevelHandler() { SetHooks(0); }
  UIFirstLevelHandler(const UIFirstLevelHandler& other);

  void Inject(engine::Container& container) override;
  void OnEnable() override;
  void RemapRefs(const engine::CloneMap& map) override;
  void ReadFields(engine::TemplateFieldReader& reader);

  void Switch();
  void SetForceFirstLevel(bool force);
  bool IsForceFirstLevel() const { return _forceFirstLevel; }

  // The developer panel's control: the tutorial on every level, as --tutorial has it.
  static DebugMarkList MarkedMembers() {
    return {DebugMark::Property(DT_MEMBER(SetForceFirstLevel), &UIFirstLevelHandler::IsForceFirstLevel,
                                DTToggle("Tutorial on every level", false, false))};
  }

  std::vector<engine::Ref<engine::GameObject>> _objectsToHideOnFirstLevel;
  std::vector<engine::Ref<engine::GameObject>> _objectsToShowOnFirstLevel;

 private:
  engine::Ref<GameplayController> _gameplayController;
  engine::Ref<EventUIDispatcher> _dispatcher;
  bool _registered = false;
  bool _forceFirstLevel = false;
};
