#include "engine/EngineComponents.h"

#include "engine/Camera.h"
#include "engine/ColliderComponents.h"
#include "engine/ComponentRegistry.h"
#include "engine/LineRenderer.h"
#include "engine/SpriteRenderer.h"
#include "engine/TemplateFieldReader.h"
#include "engine/TextLabel.h"

namespace engine {

namespace {
void ReadCollider(Collider2DComponent& collider, TemplateFieldReader& reader) {
  reader.Field("offset", collider.offset).Field("followTransform", collider.followTransform);
}
}  // namespace

void RegisterEngineComponents(ComponentRegistry& registry) {
  registry.Register<Camera>("Camera", [](Camera& camera, TemplateFieldReader& reader) {
    reader.Field("orthographicSize", camera.orthographicSize).Field("backgroundColor", camera.backgroundColor);
  });
  registry.Register<SpriteRenderer>("SpriteRenderer", [](SpriteRenderer& sprite, TemplateFieldReader& reader) {
    reader.Field("color", sprite.color).Field("sprite", sprite.sprite).Field("sortingOrder", sprite.sortingOrder);
    reader.Field("size", sprite.size);
  });
  registry.Register<LineRenderer>("LineRenderer", [](LineRenderer& line, TemplateFieldReader& reader) {
    reader.Field("positions", line.positions).Field("width", line.width).Field("color", line.color);
  });
  registry.Register<TextLabel>("TextLabel", [](TextLabel& label, TemplateFieldReader& reader) {
    reader.Field("text", label.text).Field("color", label.color).Field("fontSize", label.fontSize);
    reader.Field("bold", label.bold).Field("outlineWidth", label.outlineWidth);
    reader.Field("outlineColor", label.outlineColor).Field("sortingOrder", label.sortingOrder);
  });
  registry.Register<CircleCollider2D>("CircleCollider2D", [](CircleCollider2D& circle, TemplateFieldReader& reader) {
    ReadCollider(circle, reader);
    reader.Field("radius", circle.radius);
  });
  registry.Register<BoxCollider2D>("BoxCollider2D", [](BoxCollider2D& box, TemplateFieldReader& reader) {
    ReadCollider(box, reader);
    reader.Field("size", box.size);
  });
}

}  // namespace engine
