#pragma once
// What the world shows through the camera: sprite renderers, text labels, line
// renderers and particle bursts of active objects, by sorting order (then scene order),
// and where each lands on the screen (viewport pixels, y down).
#include <vector>

#include "engine/Camera.h"
#include "engine/LineRenderer.h"
#include "engine/ParticleBurst.h"
#include "engine/Scene.h"
#include "engine/SpriteRenderer.h"
#include "engine/TextLabel.h"
#include "frontend/draw/TextPlacement.h"

namespace draw {

enum class WorldItemKind { Sprite, Text, Line, Particles };

struct WorldItem {
  int order = 0;
  WorldItemKind kind = WorldItemKind::Sprite;
  const engine::Component* component = nullptr;  // valid for this frame only
};

// Clears `items`, then fills it in drawing order.
void CollectWorldItems(const engine::Scene& scene, std::vector<WorldItem>& items);

struct SpritePlacement {
  engine::Vec2 centre;
  engine::Vec2 size;  // pixels; negative mirrors
  float degrees = 0;
};
// False when the sprite lies off the screen.
bool PlaceSprite(const engine::SpriteRenderer& renderer, const engine::Camera& camera, SpritePlacement& out);

struct LabelPlacement {
  ScreenRect box;  // a point: the text is centred on it
  TextStyle style;
};
// False when the label is too small or off the screen.
bool PlaceLabel(const engine::TextLabel& label, const engine::Camera& camera, LabelPlacement& out);

// The line's points on the screen into `out`; answers its width in pixels.
float PlaceLine(const engine::LineRenderer& line, const engine::Camera& camera, std::vector<engine::Vec2>& out);

struct ParticlePlacement {
  engine::Vec2 centre;
  float size = 0;
  engine::Color color;
};
// The visible particles of the burst into `out`.
void PlaceParticles(const engine::ParticleBurst& burst, const engine::Camera& camera,
                    std::vector<ParticlePlacement>& out);

}  // namespace draw
