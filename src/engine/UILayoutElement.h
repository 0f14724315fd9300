#pragma once
// How much room a child asks of its layout group. Negative means "not set".
// Widths: each child gets its preferred width (its min when no preferred is set),
// then the space left over is shared in proportion to the flexible widths; when
// there is less room than preferred, children shrink from preferred toward min.
#include "engine/Component.h"

namespace engine {

class TemplateFieldReader;

class LayoutElement : public ComponentT<LayoutElement> {
 public:
  LayoutElement() { SetHooks(0); }

  bool ignoreLayout = false;
  float minWidth = -1;
  float preferredWidth = -1;
  float flexibleWidth = -1;
  float minHeight = -1;
  float preferredHeight = -1;
  float flexibleHeight = -1;

  void ReadFields(TemplateFieldReader& reader);
};

}  // namespace engine
