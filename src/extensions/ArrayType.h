#pragma once
// The first header byte of a stored array names its element type. Only string
// arrays are written and read; the other values keep their place in the format.
#include <cstdint>

namespace Quarnel::Extensions {

enum class ArrayType : uint8_t {
  Float = 0,
  Int32 = 1,
  Bool = 2,
  String = 3,
  Vector2 = 4,
  Vector3 = 5,
  Quaternion = 6,
  Color = 7,
};

}  // namespace Quarnel::Extensions
