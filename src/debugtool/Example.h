#pragma once
// The tool's demonstration: four buttons added through the static calls colour the
// "cube" (the object's first child), and three marked methods turn it about x, y or z.
#include "debugtool/DebugToolBehaviour.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "extensions/DebugMarked.h"

namespace Quarnel::DebugTool {

class Example : public engine::ComponentT<Example, DebugToolBehaviour>, public DebugMarked<Example> {
 public:
  Example() { SetHooks(0); }
  Example(const Example& other) : ComponentT(other) { SetHooks(0); }

  void RotateX(float angle) { Rotate(0, angle); }
  void RotateY(float angle) { Rotate(1, angle); }
  void RotateZ(float angle) { Rotate(2, angle); }

  static DebugMarkList MarkedMembers() {
    return {DebugMark::Method(DT_MEMBER(RotateX), DTRange("Rotate X", 0, 0, 90, true)),
            DebugMark::Method(DT_MEMBER(RotateY), DTRange("Rotate Y", 0, 0, 90, false)),
            DebugMark::Method(DT_MEMBER(RotateZ), DTRange("Rotate Y", 0, 0, 90, false))};
  }

  void Awake() override;
  void OnEnable() override;
  void ReadFields(engine::TemplateFieldReader&) {}

 private:
  void Paint(engine::Color color);
  void Rotate(int axis, float angle);

  engine::Ref<engine::GameObject> _cube;
  bool _buttonsAdded = false;
};

}  // namespace Quarnel::DebugTool
