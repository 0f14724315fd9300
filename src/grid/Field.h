#pragma once
// A regular 3D grid of cells laid over its object, and the conversions between
// cell coordinates (column, row, depth; possibly fractional) and world positions.
// The grid is centred on the object and cell indices grow towards the negative
// axes: with 3 cells of size 1 on x, cell 0 sits at local x = 1 and cell 2 at -1.
//
// Both directions use the same matrix: the object's position and rotation, and its
// world scale unless _isScaleIgnore. (Converting back with the full scale while the
// forward way ignores it would put every cell of a scaled object in the wrong place.)
#include <optional>

#include "engine/Component.h"
#include "engine/Math.h"
#include "grid/Vector3Int.h"

namespace Quarnel::Field {

class Field : public engine::ComponentT<Field> {
 public:
  // Bit flags; both may be combined. Rounding comes before clamping.
  enum class ReturningOption : unsigned { Default = 0, Clamped = 1, Rounded = 2 };
  friend constexpr ReturningOption operator|(ReturningOption a, ReturningOption b) {
    return static_cast<ReturningOption>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
  }
  friend constexpr bool HasFlag(ReturningOption value, ReturningOption flag) {
    return (static_cast<unsigned>(value) & static_cast<unsigned>(flag)) != 0;
  }

  Field() { SetHooks(0); }

  Vector3Int Size() const { return _count; }
  engine::Vec3 CellSize() const { return _size; }
  engine::Vec3 WorldSize() const;
  // The local position of cell 0.
  engine::Vec3 FieldStartPos() const;

  engine::Vec3 GetWorldFromField(engine::Vec3 pos, ReturningOption opt = ReturningOption::Default) const;
  engine::Vec3 GetWorldFromField(float col, float row, float depth,
                                 ReturningOption opt = ReturningOption::Default) const;
  // None when the coordinates (before the options) are outside the field.
  std::optional<engine::Vec3> GetWorldFromFieldNullable(engine::Vec3 pos,
                                                         ReturningOption opt = ReturningOption::Default) const;
  std::optional<engine::Vec3> GetWorldFromFieldNullable(float col, float row, float depth,
                                                         ReturningOption opt = ReturningOption::Default) const;
  engine::Vec3 GetFieldFromWorld(engine::Vec3 pos, ReturningOption opt = ReturningOption::Default) const;
  // None when the coordinates (after the options) are outside the field.
  std::optional<engine::Vec3> GetFieldFromWorldNullable(engine::Vec3 pos,
                                                         ReturningOption opt = ReturningOption::Default) const;
  // Cells numbered along x first, then y, then depth; the number is truncated.
  // None for a number outside the field.
  std::optional<engine::Vec3> WorldPosFromCellNum(float num) const;

  // 0 <= coordinate < count on every axis.
  bool IsInside(engine::Vec3 pos) const;
  engine::Vec3 ApplyOptions(engine::Vec3 pos, ReturningOption opt) const;

  // Editor-set.
  void SetOffset(engine::Vec3 offset) { _offset = offset; }
  void SetCellSize(engine::Vec3 size) { _size = size; }
  void SetCount(Vector3Int count) { _count = count; }
  void SetDrawGizmoz(bool draw) { _drawGizmoz = draw; }
  void SetCommonColor(engine::Color color) { _commonColor = color; }
  void SetIsScaleIgnore(bool ignore) { _isScaleIgnore = ignore; }
  bool DrawGizmoz() const { return _drawGizmoz; }
  bool IsScaleIgnore() const { return _isScaleIgnore; }
  engine::Color CommonColor() const { return _commonColor; }
  // The fill of drawn cells: the outline colour at half opacity.
  engine::Color CommonColorAlpha() const { return _commonColor.WithAlpha(0.5f); }

 private:
  engine::Vec3 Pitch() const { return _size + _offset; }
  engine::Vec3 MatrixScale() const;
  engine::Vec3 ToWorld(engine::Vec3 local) const;
  engine::Vec3 ToLocal(engine::Vec3 world) const;

  engine::Vec3 _offset{0, 0, 0};
  engine::Vec3 _size{1, 1, 1};
  Vector3Int _count{1, 1, 1};
  bool _drawGizmoz = true;
  engine::Color _commonColor{0, 0, 0, 1};
  bool _isScaleIgnore = true;
};

}  // namespace Quarnel::Field
