#pragma once
// Three whole numbers: cell counts and cell coordinates of a field.
namespace Quarnel::Field {

struct Vector3Int {
  int x = 0, y = 0, z = 0;
  constexpr bool operator==(const Vector3Int&) const = default;
};

}  // namespace Quarnel::Field
