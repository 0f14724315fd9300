#pragma once
// Clips the drawing and the hit testing of everything under its object (itself
// included) to its displayed rectangle, as a scroll view's viewport needs.
#include "engine/Component.h"

namespace engine {

class TemplateFieldReader;

class RectMask : public ComponentT<RectMask> {
 public:
  RectMask() { SetHooks(0); }
  void ReadFields(TemplateFieldReader&) {}
};

}  // namespace engine
