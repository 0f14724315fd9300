#include "battle/MovingJob.h"

#include <algorithm>
#include <cmath>

#include "engine/Transform.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

#if defined(__SSE2__)
// MoveOne for fighters i..i+3 at once, four lanes of the same single-precision
// operations in the same order (SSE's square root and division round as the scalar
// ones do), so the results are bit for bit MoveOne's. Only the common case is taken:
// fighters turned about z only, heading somewhere ahead (not straight back along
// -x), already within the blend's near-parallel range. It returns the lanes (bits)
// that are such living fighters, and Store writes those; the others, holes and
// turning fighters, are left to MoveOne.
struct FourMoved {
  __m128 x, y, z, turnedZ, turnedW;
  int arrived;
};

inline int MoveFour(const MovingJob& job, int i, float turn, FourMoved& out) {
  const uint8_t* alive = job.Alive + i;
  int living = (alive[0] ? 1 : 0) | (alive[1] ? 2 : 0) | (alive[2] ? 4 : 0) | (alive[3] ? 8 : 0);
  if (living == 0) return 0;
  const Vec3* p = job.Positions + i;
  const Vec3* d = job.Destinations + i;
  const Quat* r = job.Rotations + i;
  __m128 px = _mm_setr_ps(p[0].x, p[1].x, p[2].x, p[3].x);
  __m128 py = _mm_setr_ps(p[0].y, p[1].y, p[2].y, p[3].y);
  __m128 pz = _mm_setr_ps(p[0].z, p[1].z, p[2].z, p[3].z);
  __m128 dx = _mm_setr_ps(d[0].x, d[1].x, d[2].x, d[3].x);
  __m128 dy = _mm_setr_ps(d[0].y, d[1].y, d[2].y, d[3].y);
  __m128 dz = _mm_setr_ps(d[0].z, d[1].z, d[2].z, d[3].z);
  __m128 rx = _mm_setr_ps(r[0].x, r[1].x, r[2].x, r[3].x);
  __m128 ry = _mm_setr_ps(r[0].y, r[1].y, r[2].y, r[3].y);
  __m128 rz = _mm_setr_ps(r[0].z, r[1].z, r[2].z, r[3].z);
  __m128 rw = _mm_setr_ps(r[0].w, r[1].w, r[2].w, r[3].w);
  const __m128 zero = _mm_setzero_ps(), one = _mm_set1_ps(1);

  __m128 ex = _mm_sub_ps(dx, px), ey = _mm_sub_ps(dy, py), ez = _mm_sub_ps(dz, pz);
  __m128 planarSquared = _mm_add_ps(_mm_mul_ps(ex, ex), _mm_mul_ps(ey, ey));
  __m128 planar = _mm_sqrt_ps(planarSquared);
  __m128 flat = _mm_cmpeq_ps(ez, zero);
  __m128 length = planar;
  if ((_mm_movemask_ps(flat) & living) != living) {
    __m128 full = _mm_sqrt_ps(_mm_add_ps(planarSquared, _mm_mul_ps(ez, ez)));
    length = _mm_or_ps(_mm_and_ps(flat, planar), _mm_andnot_ps(flat, full));
  }
  __m128 ok = _mm_cmpgt_ps(length, _mm_set1_ps(1e-5f));  // Normalized gives a direction
  __m128 inverse = _mm_div_ps(one, length);
  __m128 dirX = _mm_mul_ps(ex, inverse), dirY = _mm_mul_ps(ey, inverse), dirZ = _mm_mul_ps(ez, inverse);

  // HeadingAboutZ's usual branch.
  __m128 w = _mm_add_ps(planar, ex);
  ok = _mm_and_ps(ok, _mm_cmpneq_ps(planar, zero));
  ok = _mm_and_ps(ok, _mm_cmpgt_ps(w, _mm_mul_ps(planar, _mm_set1_ps(1e-7f))));
  __m128 headingInverse = _mm_div_ps(one, _mm_sqrt_ps(_mm_add_ps(_mm_mul_ps(ey, ey), _mm_mul_ps(w, w))));
  __m128 bz = _mm_mul_ps(ey, headingInverse), bw = _mm_mul_ps(w, headingInverse);

  // SlerpAboutZ without the flip and the arc.
  ok = _mm_and_ps(ok, _mm_and_ps(_mm_cmpeq_ps(rx, zero), _mm_cmpeq_ps(ry, zero)));
  __m128 dot = _mm_add_ps(_mm_mul_ps(rz, bz), _mm_mul_ps(rw, bw));
  ok = _mm_and_ps(ok, _mm_cmpgt_ps(dot, _mm_set1_ps(0.9995f)));
  const int moved = _mm_movemask_ps(ok) & living;
  if (moved == 0) return 0;
  const __m128 magnitude = _mm_castsi128_ps(_mm_set1_epi32(0x7fffffff));
  const __m128 snapLimit = _mm_set1_ps(SNAP);
  __m128 gapZ = _mm_sub_ps(bz, rz), gapW = _mm_sub_ps(bw, rw);
  __m128 snap = _mm_and_ps(_mm_cmple_ps(_mm_and_ps(gapZ, magnitude), snapLimit),
                           _mm_cmple_ps(_mm_and_ps(gapW, magnitude), snapLimit));
  __m128 turnedZ = bz, turnedW = bw;
  if ((_mm_movemask_ps(snap) & moved) != moved) {  // else walking straight on, facing their heading already
    __m128 t = _mm_set1_ps(turn);
    __m128 z = _mm_add_ps(rz, _mm_mul_ps(gapZ, t)), wq = _mm_add_ps(rw, _mm_mul_ps(gapW, t));
    __m128 blendInverse = _mm_div_ps(one, _mm_sqrt_ps(_mm_add_ps(_mm_mul_ps(z, z), _mm_mul_ps(wq, wq))));
    z = _mm_mul_ps(z, blendInverse);
    wq = _mm_mul_ps(wq, blendInverse);
    turnedZ = _mm_or_ps(_mm_and_ps(snap, bz), _mm_andnot_ps(snap, z));
    turnedW = _mm_or_ps(_mm_and_ps(snap, bw), _mm_andnot_ps(snap, wq));
  }

  // The step, then the arrival test.
  __m128 speed = _mm_loadu_ps(job.LinearSpeeds + i), dt = _mm_set1_ps(job.DeltaTime);
  px = _mm_add_ps(px, _mm_mul_ps(_mm_mul_ps(dirX, speed), dt));
  py = _mm_add_ps(py, _mm_mul_ps(_mm_mul_ps(dirY, speed), dt));
  pz = _mm_add_ps(pz, _mm_mul_ps(_mm_mul_ps(dirZ, speed), dt));
  __m128 lx = _mm_sub_ps(px, dx), ly = _mm_sub_ps(py, dy), lz = _mm_sub_ps(pz, dz);
  __m128 left = _mm_add_ps(_mm_add_ps(_mm_mul_ps(lx, lx), _mm_mul_ps(ly, ly)), _mm_mul_ps(lz, lz));
  __m128 tolerance = _mm_loadu_ps(job.Tolerances + i);
  out.arrived = _mm_movemask_ps(
      _mm_and_ps(_mm_cmpge_ps(tolerance, zero), _mm_cmple_ps(left, _mm_mul_ps(tolerance, tolerance))));
  out.x = px, out.y = py, out.z = pz, out.turnedZ = turnedZ, out.turnedW = turnedW;
  return moved;
}

// Writes the lanes set in `lanes`.
inline void Store(const MovingJob& job, int i, const FourMoved& moved, int lanes) {
  alignas(16) float x[4], y[4], z[4], qz[4], qw[4];
  _mm_store_ps(x, moved.x);
  _mm_store_ps(y, moved.y);
  _mm_store_ps(z, moved.z);
  _mm_store_ps(qz, moved.turnedZ);
  _mm_store_ps(qw, moved.turnedW);
  for (int k = 0; k < 4; ++k) {
    if (!(lanes >> k & 1)) continue;
    job.Positions[i + k] = {x[k], y[k], z[k]};
    job.Rotations[i + k] = {0, 0, qz[k], qw[k]};
    job.Arrived[i + k] = static_cast<uint8_t>((moved.arrived >> k) & 1);
    job.Stale[i + k] = 1;
  }
}
#endif

}  // namespace

Quat MovingJob::HeadingOf(Vec3 dir) { return HeadingAboutZ(dir, std::sqrt(dir.x * dir.x + dir.y * dir.y)); }

void MovingJob::Execute(int begin, int end) const {
  float turn = std::min(RotationSpeed * DeltaTime, 1.f);
  if (!Transforms) {
    int i = begin;
#if defined(__SSE2__)
    FourMoved moved;
    for (; i + 4 <= end; i += 4) {
      int lanes = MoveFour(*this, i, turn, moved);
      if (lanes != 0) Store(*this, i, moved, lanes);
      if (lanes != 0xF)
        for (int k = 0; k < 4; ++k)
          if (!(lanes >> k & 1)) MoveOne(i + k, turn);
    }
#endif
    for (; i < end; ++i) MoveOne(i, turn);
    return;
  }
  ParentFrames frames;
  for (int i = begin; i < end; ++i) {
    // Transforms live all over the heap; asking for one a little ahead hides the wait.
    if (i + PREFETCH_AHEAD < end) __builtin_prefetch(Transforms[i + PREFETCH_AHEAD], 1);
    if (MoveOne(i, turn)) frames.Write(*Transforms[i], Positions[i], Rotations[i]);
  }
}

bool MovingJob::MoveOne(int i, float turn) const {
  if (!Alive[i]) return false;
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
  if (!Transforms) Stale[i] = 1;
  return true;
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
