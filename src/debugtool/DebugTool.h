#pragma once
// The debug tool: the registry that turns callbacks into widgets of the window. One
// tool per scene: a second one reports itself and is removed with its object.
//
// Its start, in this order: the loader makes a control of every marked member of
// every active component (DebugToolAttributesLoader), the common binder adds the
// controls set up in the editor, the window initializes. Controls are never removed.
//
// The static calls reach the scene's registered tool from any code:
//   DebugTool::CreateButton(*scene(), [this] { Reset(); }, "Reset", true);
#include <string>
#include <vector>

#include "debugtool/CallbackList.h"
#include "debugtool/DebugToolBehaviour.h"
#include "debugtool/Widget.h"
#include "debugtool/WidgetInfos.h"
#include "engine/GameObject.h"
#include "extensions/MarkedMember.h"

namespace engine {
class Scene;
}

namespace Quarnel::DebugTool {

class CommonBinder;
class DebugToolAttributesLoader;
class FullView;
class Window;

class DebugTool : public engine::ComponentT<DebugTool, DebugToolBehaviour> {
 public:
  static constexpr const char* NOT_INITIALIZED = "Not initialized";

  DebugTool() { SetHooks(0); }
  DebugTool(const DebugTool& other);

  // The scene's registered tool, or none.
  static engine::Ref<DebugTool> Instance(const engine::Scene& scene);
  static void CreateButton(const engine::Scene& scene, ButtonCallback action, const std::string& description,
                           bool isOnMain);
  static void CreateToggle(const engine::Scene& scene, ToggleCallback callback, const std::string& description,
                           bool defaultValue, bool isOnMain);
  static void CreateRange(const engine::Scene& scene, RangeCallback callback, const std::string& description,
                          float defaultValue, float min, float max, bool isOnMain);

  void AddButton(ButtonCallback action, const ButtonInfo& info, bool isOnMain);
  void AddButton(const CallbackList& clickList, const ButtonInfo& info, bool isOnMain);
  void AddToggle(ToggleCallback callback, const ToggleInfo& info, bool isOnMain);
  void AddToggle(const CallbackList& valueList, const ToggleInfo& info, bool isOnMain);
  void AddRange(RangeCallback callback, const RangeInfo& info, bool isOnMain);
  void AddRange(const CallbackList& valueList, const RangeInfo& info, bool isOnMain);

  bool IsRegistered() const { return _registered; }
  bool HasStarted() const { return _started; }
  // Every widget made so far, in the order they were made.
  const std::vector<engine::Ref<Widget>>& Widgets() const { return _widgets; }
  const engine::Ref<Window>& GetWindow() const { return _window; }
  const engine::Ref<FullView>& GetFullView() const { return _fullView; }

  void Awake() override;
  void Start() override;
  void RemapRefs(const engine::CloneMap& map) override;
  void ReadFields(engine::TemplateFieldReader& reader);

 private:
  template <typename W>
  engine::Ref<W> MakeWidget(const engine::Ref<engine::GameObject>& prefab, bool isOnMain);

  engine::Ref<engine::GameObject> _togglePrefab;
  engine::Ref<engine::GameObject> _rangePrefab;
  engine::Ref<engine::GameObject> _buttonPrefab;
  engine::Ref<FullView> _fullView;
  engine::Ref<Window> _window;
  engine::Ref<DebugToolAttributesLoader> _loader;
  engine::Ref<CommonBinder> _binder;
  std::vector<engine::Ref<Widget>> _widgets;
  bool _registered = false;
  bool _started = false;
};

}  // namespace Quarnel::DebugTool
