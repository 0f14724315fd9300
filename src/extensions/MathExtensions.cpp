/*
 * A linear map that divides by the source width, so fromMin and fromMax must differ.
 */
#include "extensions/MathExtensions.h"

namespace Quarnel::Extensions {

float MathExtensions::Remap(float value, float fromMin, float fromMax, float toMin, float toMax) {
  return (value - fromMin) * (toMax - toMin) / (fromMax - fromMin) + toMin;
}

}  // namespace Quarnel::Extensions
