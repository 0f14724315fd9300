#include "battle/MovingJob.h"

#include <algorithm>
#include <cmath>

#include "engine/Transform.h"

using engine::Quat;
using engine::Transform;
using engine::Vec3;

namespace {

constexpr int PREFETCH_AHEAD = 16;
constexpr float SNAP = 1e-7f;  // below a float's resolution near 1

// World-to-local of one parent, computed once for a run of fighters that share it.
struct ParentFrame {
  const Transform* parent = nullptr;
  bool identity = true;
  Vec3 position;
  Quat inverseRotation;
  Vec3 scale = Vec3::One();

  static ParentFrame Of(const Transform* parent) {
    ParentFrame frame;
    frame.parent = parent;
    if (!parent) return frame;
    frame.position = parent->position();
    frame.inverseRotation = parent->rotation().Inverse();
    frame.scale = parent->lossyScale();
    frame.identity = frame.position == Vec3{} && frame.inverseRotation == Quat::Identity() && frame.scale == Vec3::One();
    return frame;
  }

  void Write(Transform& t, Vec3 worldPosition, Quat worldRotation) const {
    if (identity) {
      t.SetLocalPosition(worldPosition);
      t.SetLocalRotation(worldRotation);
      return;
    }
    Vec3 unrotated = inverseRotation * (worldPosition - position);
    auto safeDiv = [](float a, float b) { return b != 0 ? a / b : 0.f; };
    t.SetLocalPosition({safeDiv(unrotated.x, scale.x), safeDiv(unrotated.y, scale.y), safeDiv(unrotated.z, scale.z)});
    t.SetLocalRotation(inverseRotation * worldRotation);
  }
};

// The last parent's frame, computed again only when the parent changes.
struct ParentFrames {
  ParentFrame frame;
  bool haveFrame = false;

  void Write(Transform& t, Vec3 worldPosition, Quat worldRotation) {
    if (!haveFrame || t.parent() != frame.parent) {
      frame = ParentFrame::Of(t.parent());
      haveFrame = true;
    }
    frame.Write(t, worldPosition, worldRotation);
  }
};

// Vec3::Normalized given the length. Divisions are the job's most expensive
// instructions: one reciprocal, then products.
inline Vec3 Normalized(Vec3 v, float length) {
  if (!(length > 1e-5f)) return {};
  float inverse = 1 / length;
  return {v.x * inverse, v.y * inverse, v.z * inverse};
}

// Quat::Slerp for two rotations about z only (x = y = 0), the fighters' case: the
// same arithmetic without the lanes that are zero.
inline Quat SlerpAboutZ(Quat a, Quat b, float t) {
  float dot = a.z * b.z + a.w * b.w;
  if (dot < 0) {
    b.z = -b.z;
    b.w = -b.w;
    dot = -dot;
  }
  if (dot > 0.9995f) {
    // Already facing the heading to within float rounding: the blend would land on it.
    if (std::fabs(b.z - a.z) <= SNAP && std::fabs(b.w - a.w) <= SNAP) return b;
    float z = a.z + (b.z - a.z) * t, w = a.w + (b.w - a.w) * t;
    float inverse = 1 / std::sqrt(z * z + w * w);
    return {0, 0, z * inverse, w * inverse};
  }
  float theta = std::acos(dot);
  float s = std::sin(theta);
  float wa = std::sin((1 - t) * theta) / s, wb = std::sin(t * theta) / s;
  return {0, 0, a.z * wa + b.z * wb, a.w * wa + b.w * wb};
}

inline Quat Turn(Quat from, Quat to, float t) {
  return from.x == 0 && from.y == 0 ? SlerpAboutZ(from, to, t) : Quat::Slerp(from, to, t);
}

// The half-angle rotation about z of atan2(dir.y, dir.x), without trigonometry:
// (z, w) is (sin, 1 + cos) of the heading, normalised. Any length of dir will do;
// `planar` is its length in the x-y plane.
inline Quat HeadingAboutZ(Vec3 dir, float planar) {
  if (planar == 0) return Quat::Identity();
  float w = planar + dir.x;
  if (!(w > planar * 1e-7f)) return {0, 0, std::copysign(1.f, dir.y), 0};  // straight back along -x
  float inverse = 1 / std::sqrt(dir.y * dir.y + w * w);
  return {0, 0, dir.y * inverse, w * inverse};
}

}  // namespace

Quat MovingJob::HeadingOf(Vec3 dir) { return HeadingAboutZ(dir, std::sqrt(dir.x * dir.x + dir.y * dir.y)); }

void MovingJob::Execute(int begin, int end) const {
  float turn = std::min(RotationSpeed * DeltaTime, 1.f);
  ParentFrames frames;
  for (int i = begin; i < end; ++i) {
    // Transforms live all over the heap; asking for one a little ahead hides the wait.
    if (Transforms && i + PREFETCH_AHEAD < end) __builtin_prefetch(Transforms[i + PREFETCH_AHEAD], 1);
    if (!Alive[i]) continue;
    Vec3 delta = Destinations[i] - Positions[i];
    float planarSquared = delta.x * delta.x + delta.y * delta.y;
    float planar = std::sqrt(planarSquared);
    // Fighters walk in the plane: then the planar length is the length.
    float length = delta.z == 0 ? planar : std::sqrt(planarSquared + delta.z * delta.z);
    Vec3 dir = Normalized(delta, length);
    Rotations[i] = Turn(Rotations[i], dir == Vec3{} ? Quat::Identity() : HeadingAboutZ(delta, planar), turn);
    Positions[i] += dir * LinearSpeeds[i] * DeltaTime;
    Vec3 left = Positions[i] - Destinations[i];
    float tolerance = Tolerances[i];
    Arrived[i] = tolerance >= 0 && left.x * left.x + left.y * left.y + left.z * left.z <= tolerance * tolerance;
    if (Transforms)
      frames.Write(*Transforms[i], Positions[i], Rotations[i]);
    else
      Stale[i] = 1;
  }
}

void MovingJob::WriteTransforms(int begin, int end) const {
  ParentFrames frames;
  for (int i = begin; i < end; ++i) {
    if (i + PREFETCH_AHEAD < end) __builtin_prefetch(Transforms[i + PREFETCH_AHEAD], 1);
    if (!Alive[i] || !Stale[i]) continue;
    frames.Write(*Transforms[i], Positions[i], Rotations[i]);
    Stale[i] = 0;
  }
}
