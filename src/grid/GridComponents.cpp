/*
 * Turns template content into settings on a Field or a SquaredGrid. Each reader copies raw values
 * out, checks them at once with a message for the content's writer, and hands the reader callbacks
 * that call the setters. Values that a callback needs later sit in a shared_ptr, so they outlive
 * the reading function, while the component itself is held by reference and must still exist when
 * the callback runs. Registration at the end ties each reader to its component's name.
 */
#include "grid/GridComponents.h"

#include <memory>
#include <string>
#include <vector>

#include "engine/ComponentRegistry.h"
#include "engine/TemplateFieldReader.h"
#include "grid/SquaredGrid.h"

using engine::TemplateFieldReader;
using Quarnel::Field::Field;
using Quarnel::Pathfinding::SquaredGrid;

namespace {

// Keeps a field built from content within what a grid can hold in memory.
constexpr long long MAX_CELLS = 1 << 24;

// Strips spaces only, not tabs. The result is a view into the same text, so it lives no longer
// than that text.
std::string_view Trim(std::string_view s) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return s;
}

struct FieldShape {
  engine::Vec3 offset, size;
  std::vector<int> count;
};

void ReadField(Field& field, TemplateFieldReader& reader) {
  // The defaults stand for keys the content leaves out: no offset, the field's present cell size
  // and a single cell.
  auto shape = std::make_shared<FieldShape>(FieldShape{{0, 0, 0}, field.CellSize(), {1, 1, 1}});
  reader.Field("_offset", shape->offset).Field("_size", shape->size).Field("_count", shape->count);
  const auto& c = shape->count;
  // The size test comes first so that the three indexes are valid. 100 x 100 x 1 gives 10000 cells
  // and passes; 5000 x 5000 x 1 gives 25000000, above the 16777216 allowed, and fails.
  bool countOk = c.size() == 3 && c[0] >= 1 && c[1] >= 1 && c[2] >= 1 &&
                 static_cast<long long>(c[0]) * c[1] * c[2] <= MAX_CELLS;
  reader.Check("_count", countOk, fmt::format("must be three whole numbers of at least 1, {} cells at most", MAX_CELLS));
  const auto& s = shape->size;
  reader.Check("_size", s.x >= 0 && s.y >= 0 && s.z >= 0, "must not be negative");
  engine::Vec3 pitch = shape->size + shape->offset;
  // Pitch is the distance from one cell to the next. Size 1 with offset -0.5 steps by 0.5 and
  // passes, with offset -1 it steps by 0 and fails; an axis of size 0 may have a step of 0.
  auto pitchOk = [](float size, float step) { return size > 0 ? step > 0 : step >= 0; };
  reader.Check("_offset", pitchOk(s.x, pitch.x) && pitchOk(s.y, pitch.y) && pitchOk(s.z, pitch.z),
               "size + offset must be above 0 on every axis with a size");
  reader.Apply<bool>("_drawGizmoz", [&field](bool draw) { field.SetDrawGizmoz(draw); });
  reader.Apply<engine::Color>("_commonColor", [&field](engine::Color color) { field.SetCommonColor(color); });
  reader.Apply<bool>("_isScaleIgnore", [&field](bool ignore) { field.SetIsScaleIgnore(ignore); });
  // The callback below reads three counts, so it must not be handed over with a shorter list.
  if (!countOk) return;
  reader.Then([&field, shape] {
    field.SetOffset(shape->offset);
    field.SetCellSize(shape->size);
    field.SetCount({shape->count[0], shape->count[1], shape->count[2]});
  });
}

void ReadSquaredGrid(SquaredGrid& grid, TemplateFieldReader& reader) {
  // Layers by number: [8, 9].
  auto layers = std::make_shared<std::vector<int>>();
  reader.Field("_collisionTestMask", *layers);
  bool layersOk = true;
  for (int layer : *layers) layersOk = layersOk && layer >= 0 && layer < engine::LAYER_COUNT;
  reader.Check("_collisionTestMask", layersOk, "layers are numbers from 0 to 31");
  // Without the key the grid keeps the mask it has. A key with an empty list passes the check and
  // sets a mask of 0.
  if (reader.Node().Has("_collisionTestMask") && layersOk)
    reader.Then([&grid, layers] {
      engine::LayerMask mask = 0;
      for (int layer : *layers) mask |= engine::LayerBit(layer);
      grid.SetCollisionTestMask(mask);
    });
  std::string snapping;
  reader.Field("_snappingMode", snapping);
  // Parsed only when the key is there, so an absent one keeps the grid's mode and reports nothing.
  if (reader.Node().Has("_snappingMode")) {
    auto mode = Quarnel::Field::ParseReturningOption(snapping);
    reader.Check("_snappingMode", mode.has_value(), "\"Default\", \"Clamped\", \"Rounded\" or \"Clamped|Rounded\"");
    if (mode) reader.Then([&grid, m = *mode] { grid.SetSnappingMode(m); });
  }
  reader.Apply<bool>("_drawGizmos", [&grid](bool draw) { grid.SetDrawGizmos(draw); });
}

}  // namespace

// Cuts the text at each bar and adds up the flags. "Clamped | Rounded" has its bar at 8: the first
// pass takes "Clamped", the second finds no more bars, takes "Rounded" and returns both. "Default"
// adds nothing; an unknown or empty piece, as in "Clamped|", fails the whole text. Case matters.
std::optional<Field::ReturningOption> Quarnel::Field::ParseReturningOption(std::string_view text) {
  Field::ReturningOption result = Field::ReturningOption::Default;
  while (true) {
    size_t bar = text.find('|');
    std::string_view name = Trim(text.substr(0, bar));
    if (name == "Clamped") result = result | Field::ReturningOption::Clamped;
    else if (name == "Rounded") result = result | Field::ReturningOption::Rounded;
    else if (name != "Default") return std::nullopt;
    if (bar == std::string_view::npos) return result;
    text.remove_prefix(bar + 1);
  }
}

void RegisterGridComponents(engine::ComponentRegistry& registry) {
  registry.Register<Field>("Field", ReadField);
  registry.Register<SquaredGrid>("SquaredGrid", ReadSquaredGrid);
}
