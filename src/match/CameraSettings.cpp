#include "match/CameraSettings.h"

#include <algorithm>

CameraSettings CameraSettings::ForAspect(float aspect) const {
  if (WideSize <= 0 || WideSize >= Size || aspect <= REFERENCE_ASPECT) return *this;
  // The size that keeps the authored width on this screen, but no less than the wide one.
  float size = std::max(WideSize, Size * REFERENCE_ASPECT / aspect);
  float towardsWide = (Size - size) / (Size - WideSize);
  CameraSettings framing = *this;
  framing.Size = size;
  framing.Position = engine::Vec3::Lerp(Position, WidePosition, towardsWide);
  return framing;
}
