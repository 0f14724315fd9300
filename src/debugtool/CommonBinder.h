#pragma once
// Adds the controls set up in the editor: its buttons, then its ranges, then its
// toggles, each calling its callback list. The single binders (ButtonBinder and the
// others) add their one control through it when they are first enabled.
#include <vector>

#include "debugtool/BinderInfos.h"
#include "debugtool/CallbackList.h"
#include "debugtool/DebugToolBehaviour.h"

class EventUIDispatcher;

namespace Quarnel::DebugTool {

class DebugTool;

class CommonBinder : public engine::ComponentT<CommonBinder, DebugToolBehaviour> {
 public:
  CommonBinder() { SetHooks(0); }
  CommonBinder(const CommonBinder& other);

  void Initialize();
  void BindButton(const ButtonBinderInfo& info);
  void BindToggle(const ToggleBinderInfo& info);
  void BindRange(const RangeBinderInfo& info);

  void Inject(engine::Container& container) override;
  void Awake() override;
  void ReadFields(engine::TemplateFieldReader& reader);

 private:
  CallbackList MakeList(const std::vector<PersistentCall>& calls);

  std::vector<ButtonBinderInfo> _buttons;
  std::vector<ToggleBinderInfo> _toggles;
  std::vector<RangeBinderInfo> _ranges;
  engine::Ref<DebugTool> _debugTool;
  engine::Ref<EventUIDispatcher> _dispatcher;
};

}  // namespace Quarnel::DebugTool
