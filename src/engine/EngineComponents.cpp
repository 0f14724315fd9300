/*
 * Ties the engine's component names in templates to default construction and a lambda that reads
 * fields straight into the component. The quoted type and field names are the template format
 * itself, so changing one here breaks templates that use it. Registration goes into the registry
 * passed in, and a name already taken there keeps its earlier entry.
 */
#include "engine/EngineComponents.h"

#include <cmath>

#include "engine/Camera.h"
#include "engine/ColliderComponents.h"
#include "engine/ComponentRegistry.h"
#include "engine/LineRenderer.h"
#include "engine/SpriteRenderer.h"
#include "engine/TemplateFieldReader.h"
#include "engine/TextLabel.h"

namespace engine {

namespace {
// Far beyond any map; keeps grid cells and overlap queries finite.
constexpr float MAX_EXTENT = 10000;

// Takes the base class so that circle and box share the same offset rules. The check comes after
// the read because it tests the value now in the collider. An offset of (-10000, 5) meets the
// condition and (0, 10001) does not; NaN fails too, as comparisons with it are false.
void ReadCollider(Collider2DComponent& collider, TemplateFieldReader& reader) {
  reader.Field("offset", collider.offset).Field("followTransform", collider.followTransform);
  reader.Check("offset", std::fabs(collider.offset.x) <= MAX_EXTENT && std::fabs(collider.offset.y) <= MAX_EXTENT,
               "must be within 10000 of the object");
}
}  // namespace

void RegisterEngineComponents(ComponentRegistry& registry) {
  registry.Register<Camera>("Camera", [](Camera& camera, TemplateFieldReader& reader) {
    // The lower limit is above zero because an orthographic view of zero size has no area to
    // project.
    reader.FieldInRange("orthographicSize", camera.orthographicSize, 0.01f, MAX_EXTENT);
    reader.Field("backgroundColor", camera.backgroundColor);
  });
  registry.Register<SpriteRenderer>("SpriteRenderer", [](SpriteRenderer& sprite, TemplateFieldReader& reader) {
    reader.Field("color", sprite.color).Field("sprite", sprite.sprite).Field("sortingOrder", sprite.sortingOrder);
    reader.Field("size", sprite.size);
  });
  registry.Register<LineRenderer>("LineRenderer", [](LineRenderer& line, TemplateFieldReader& reader) {
    reader.Field("positions", line.positions).Field("width", line.width).Field("color", line.color);
  });
  registry.Register<TextLabel>("TextLabel", [](TextLabel& label, TemplateFieldReader& reader) {
    reader.Field("text", label.text).Field("color", label.color).FieldInRange("fontSize", label.fontSize, 0.f, 100.f);
    reader.Field("bold", label.bold).FieldInRange("outlineWidth", label.outlineWidth, 0.f, 1.f);
    reader.Field("outlineColor", label.outlineColor).Field("sortingOrder", label.sortingOrder);
  });
  registry.Register<CircleCollider2D>("CircleCollider2D", [](CircleCollider2D& circle, TemplateFieldReader& reader) {
    ReadCollider(circle, reader);
    reader.FieldInRange("radius", circle.radius, 0.f, MAX_EXTENT);
  });
  registry.Register<BoxCollider2D>("BoxCollider2D", [](BoxCollider2D& box, TemplateFieldReader& reader) {
    ReadCollider(box, reader);
    reader.Field("size", box.size);
    // Both sides are tested in one condition, without fabs, so a negative side fails instead of
    // counting by its magnitude: (0, 10000) meets it, (-1, 5) does not.
    reader.Check("size", box.size.x >= 0 && box.size.y >= 0 && box.size.x <= MAX_EXTENT && box.size.y <= MAX_EXTENT,
                 "must be between 0 and 10000 on each side");
  });
}

}  // namespace engine
