#pragma once
// Marks a child object of a smoothed line as one of the points the line goes through.
#include "engine/Component.h"

class LinePointMarker : public engine::ComponentT<LinePointMarker> {
 public:
  LinePointMarker() { SetHooks(0); }
};
