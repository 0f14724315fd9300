/*
 * Converts between cell coordinates and world positions, with each axis handled on its own by the
 * same small helpers. Going out, the options are applied to the cell, a local position is computed
 * from the first cell and the pitch, and scale, rotation and translation follow. Coming back
 * undoes these steps in reverse order and applies the options last. The two directions must change
 * together, or a round trip no longer returns the same cell.
 */
#include "grid/Field.h"

#include <algorithm>
#include <cmath>

#include "engine/Transform.h"

namespace Quarnel::Field {

using engine::Vec3;

namespace {

float Axis(const Vec3& v, int axis) { return axis == 0 ? v.x : (axis == 1 ? v.y : v.z); }
int Axis(const Vector3Int& v, int axis) { return axis == 0 ? v.x : (axis == 1 ? v.y : v.z); }

template <typename F>
Vec3 PerAxis(F&& f) {
  return {f(0), f(1), f(2)};
}

}  // namespace

Vec3 Field::WorldSize() const {
  Vec3 count(static_cast<float>(_count.x), static_cast<float>(_count.y), static_cast<float>(_count.z));
  // Counts one offset per cell, so the gap after the last cell is included: 3 cells of size 2 with
  // offset 0.5 give 7.5. The object's scale is not applied.
  return Vec3::Scale(_offset, count) + Vec3::Scale(_size, count);
}

Vec3 Field::FieldStartPos() const {
  Vec3 pitch = Pitch();
  return PerAxis([&](int a) {
    float p = Axis(pitch, a);
    // Half the total extent minus half a pitch gives a cell centre: 4 cells at pitch 2 start at 3,
    // and the rest sit at 1, -1 and -3.
    return p * static_cast<float>(Axis(_count, a)) / 2 - p / 2;
  });
}

Vec3 Field::ApplyOptions(Vec3 pos, ReturningOption opt) const {
  // nearbyint rounds halves to the even neighbour under the default rounding mode.
  if (HasFlag(opt, ReturningOption::Rounded)) pos = PerAxis([&](int a) { return std::nearbyint(Axis(pos, a)); });
  if (HasFlag(opt, ReturningOption::Clamped))
    pos = PerAxis([&](int a) {
      float last = static_cast<float>(Axis(_count, a) - 1);
      // The outer max wins, so an axis with a count of 0, where last is -1, still gives 0.
      return std::max(0.f, std::min(Axis(pos, a), last));
    });
  return pos;
}

bool Field::IsInside(Vec3 pos) const {
  for (int a = 0; a < 3; ++a) {
    float c = Axis(pos, a);
    if (!(c >= 0 && c < static_cast<float>(Axis(_count, a)))) return false;  // NaN is outside too
  }
  return true;
}

Vec3 Field::MatrixScale() const { return _isScaleIgnore ? Vec3::One() : transform().lossyScale(); }

Vec3 Field::ToWorld(Vec3 local) const {
  return transform().position() + transform().rotation() * Vec3::Scale(MatrixScale(), local);
}

Vec3 Field::ToLocal(Vec3 world) const {
  Vec3 unrotated = transform().rotation().Inverse() * (world - transform().position());
  Vec3 scale = MatrixScale();
  return PerAxis([&](int a) {
    float s = Axis(scale, a);
    // A zero scale flattens the axis and cannot be undone, so 0 is returned instead of dividing by
    // it.
    return s != 0 ? Axis(unrotated, a) / s : 0.f;
  });
}

Vec3 Field::GetWorldFromField(Vec3 pos, ReturningOption opt) const {
  Vec3 p = ApplyOptions(pos, opt);
  Vec3 start = FieldStartPos(), pitch = Pitch();
  return ToWorld(PerAxis([&](int a) { return Axis(start, a) - Axis(pitch, a) * Axis(p, a); }));
}

Vec3 Field::GetWorldFromField(float col, float row, float depth, ReturningOption opt) const {
  return GetWorldFromField(Vec3(col, row, depth), opt);
}

std::optional<Vec3> Field::GetWorldFromFieldNullable(Vec3 pos, ReturningOption opt) const {
  if (!IsInside(pos)) return std::nullopt;
  return GetWorldFromField(pos, opt);
}

std::optional<Vec3> Field::GetWorldFromFieldNullable(float col, float row, float depth, ReturningOption opt) const {
  return GetWorldFromFieldNullable(Vec3(col, row, depth), opt);
}

Vec3 Field::GetFieldFromWorld(Vec3 pos, ReturningOption opt) const {
  Vec3 local = ToLocal(pos);
  Vec3 start = FieldStartPos(), pitch = Pitch();
  Vec3 p = PerAxis([&](int a) {
    float step = Axis(pitch, a);
    // An axis without extent maps everything to its first cell.
    if (!(Axis(_size, a) > 0) || step == 0) return 0.f;
    return (Axis(start, a) - Axis(local, a)) / step;
  });
  return ApplyOptions(p, opt);
}

std::optional<Vec3> Field::GetFieldFromWorldNullable(Vec3 pos, ReturningOption opt) const {
  // The check sees the final value. With 3 cells, 2.6 is inside as it stands, but Rounded makes it
  // 3 and the result is none.
  Vec3 p = GetFieldFromWorld(pos, opt);
  if (!IsInside(p)) return std::nullopt;
  return p;
}

std::optional<Vec3> Field::WorldPosFromCellNum(float num) const {
  // Written as a negated comparison so that NaN is turned away along with negative numbers.
  if (!(num >= 0)) return std::nullopt;
  double cell = std::floor(static_cast<double>(num));
  double perLayer = static_cast<double>(_count.x) * _count.y;
  if (_count.x <= 0 || _count.y <= 0 || cell >= perLayer * _count.z) return std::nullopt;
  // With counts 4, 3 and 2, the number 17.6 becomes cell 17. A layer has 12 cells, so depth is 1
  // with 5 left over, which is row 1 and column 1.
  double depth = std::floor(cell / perLayer);
  double inLayer = cell - depth * perLayer;
  double row = std::floor(inLayer / _count.x);
  double col = inLayer - row * _count.x;
  return GetWorldFromField(static_cast<float>(col), static_cast<float>(row), static_cast<float>(depth));
}

}  // namespace Quarnel::Field
