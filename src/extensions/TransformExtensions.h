#pragma once
#include <string>

#include "engine/Transform.h"

namespace Quarnel::Extensions {

class TransformExtensions {
 public:
  // Breadth at each level first: a direct child wins over a deeper namesake.
  static engine::Transform* FindDeepChild(engine::Transform& parent, const std::string& name);
  // Schedules every child for destruction at the end of the frame.
  static void DestroyAllChildren(engine::Transform& transform);
};

}  // namespace Quarnel::Extensions
