#pragma once
// Drawable data: a polyline through `positions` (world space), `width` wide.
// No positions: nothing is drawn.
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

class LineRenderer : public ComponentT<LineRenderer> {
 public:
  LineRenderer() { SetHooks(0); }

  int positionCount() const { return static_cast<int>(positions.size()); }
  void SetPositionCount(int count) { positions.resize(count > 0 ? static_cast<size_t>(count) : 0); }
  Vec3 GetPosition(int index) const { return InRange(index) ? positions[static_cast<size_t>(index)] : Vec3{}; }
  void SetPosition(int index, Vec3 position) {
    if (InRange(index)) positions[static_cast<size_t>(index)] = position;
  }

  std::vector<Vec3> positions;
  float width = 1;
  Color color = Color::White();
  int sortingOrder = 0;

 private:
  bool InRange(int index) const { return index >= 0 && index < positionCount(); }
};

}  // namespace engine
