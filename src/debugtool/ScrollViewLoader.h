#pragma once
// Scrolls the scroll view on its object to the top 0.1 s after it is first enabled,
// once the list in it has been filled.
#include "debugtool/DebugToolBehaviour.h"

namespace Quarnel::DebugTool {

class ScrollViewLoader : public engine::ComponentT<ScrollViewLoader, DebugToolBehaviour> {
 public:
  static constexpr float DELAY = 0.1f;

  ScrollViewLoader() { SetHooks(0); }
  ScrollViewLoader(const ScrollViewLoader& other) : ComponentT(other) { SetHooks(0); }

  void OnEnable() override;
  void ReadFields(engine::TemplateFieldReader&) {}

 private:
  engine::Routine ScrollToTop();
  bool _started = false;
};

}  // namespace Quarnel::DebugTool
