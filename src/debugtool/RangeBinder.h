#pragma once
// One range set up in the editor, added through the scene's CommonBinder when this
// component is first enabled.
#include "debugtool/BinderInfos.h"
#include "debugtool/DebugToolBehaviour.h"

namespace Quarnel::DebugTool {

class RangeBinder : public engine::ComponentT<RangeBinder, DebugToolBehaviour> {
 public:
  RangeBinder() { SetHooks(0); }
  RangeBinder(const RangeBinder& other) : ComponentT(other), _range(other._range) { SetHooks(0); }

  void OnEnable() override;
  void ReadFields(engine::TemplateFieldReader& reader);

 private:
  RangeBinderInfo _range;
  bool _bound = false;
};

}  // namespace Quarnel::DebugTool
