/*
 * Flattens the scene tree into one sorted list of drawable components, then projects each kind
 * through the camera into pixels. CollectWorldItems runs first, and the Place function for an
 * item's kind is called as it is drawn. Sprites and labels are tested against the screen here;
 * lines and particles are not. The vectors are cleared before filling, so callers can reuse their
 * storage.
 */
#include "frontend/draw/WorldItems.h"

#include <algorithm>
#include <cmath>

namespace draw {

using engine::Vec2;
using engine::Vec3;

namespace {

// Angles above 180 become negative, so 350 turns into -10 while 180 stays.
float ZRotation(const engine::Transform& t) {
  float z = t.rotation().EulerAngles().z;
  return z > 180 ? z - 360 : z;
}

// Null means either another type or a component that is not active and enabled, so one test covers
// both.
template <typename T>
const T* Drawable(const engine::Component& c) {
  auto* typed = dynamic_cast<const T*>(&c);
  return typed && typed->isActiveAndEnabled() ? typed : nullptr;
}

void Collect(const engine::GameObject& object, std::vector<WorldItem>& items) {
  // An inactive object hides its whole subtree, as the walk stops before its children.
  if (!object.activeSelf()) return;
  // A component adds at most one item. Empty sprites and texts, and lines with fewer than two
  // points, fail their test, fall through the chain and add nothing.
  for (const auto& c : object.components()) {
    if (auto* s = Drawable<engine::SpriteRenderer>(*c); s && !s->sprite.empty())
      items.push_back({s->sortingOrder, WorldItemKind::Sprite, s});
    else if (auto* t = Drawable<engine::TextLabel>(*c); t && !t->text.empty())
      items.push_back({t->sortingOrder, WorldItemKind::Text, t});
    else if (auto* l = Drawable<engine::LineRenderer>(*c); l && l->positionCount() >= 2)
      items.push_back({l->sortingOrder, WorldItemKind::Line, l});
    else if (auto* p = Drawable<engine::ParticleBurst>(*c))
      items.push_back({p->sortingOrder, WorldItemKind::Particles, p});
  }
  // Children come after their parent's own components, so at equal sorting order they are drawn
  // over it.
  for (const auto& child : object.children()) Collect(*child, items);
}

// Tests the square around the circle, so it may keep something just past a corner but never drops
// a circle that touches the screen.
bool OnScreen(const engine::Camera& camera, Vec2 centre, float radius) {
  Vec2 screen = camera.ScreenSize();
  return centre.x + radius >= 0 && centre.y + radius >= 0 && centre.x - radius <= screen.x &&
         centre.y - radius <= screen.y;
}

}  // namespace

void CollectWorldItems(const engine::Scene& scene, std::vector<WorldItem>& items) {
  items.clear();
  for (const auto& root : scene.roots()) Collect(*root, items);
  // The sort must be stable: items of equal order keep the order of the tree walk.
  std::stable_sort(items.begin(), items.end(), [](const WorldItem& a, const WorldItem& b) { return a.order < b.order; });
}

bool PlaceSprite(const engine::SpriteRenderer& renderer, const engine::Camera& camera, SpritePlacement& out) {
  const engine::Transform& t = renderer.transform();
  Vec3 scale = t.lossyScale();
  // A size of zero stands for one unit by one unit, before scaling.
  Vec2 local = renderer.size == Vec2{} ? Vec2{1, 1} : renderer.size;
  float ppu = camera.PixelsPerUnit();
  out.size = {local.x * scale.x * ppu, local.y * scale.y * ppu};
  out.centre = camera.WorldToScreenPoint(t.position());
  // Half the sum of the sides is at least half the diagonal, so the test holds at any rotation:
  // 30x40 pixels gives 35, where 25 would reach the corners. The absolute values matter because
  // mirrored sprites have negative sizes.
  if (!OnScreen(camera, out.centre, (std::abs(out.size.x) + std::abs(out.size.y)) / 2)) return false;
  out.degrees = ZRotation(t);
  return true;
}

bool PlaceLabel(const engine::TextLabel& label, const engine::Camera& camera, LabelPlacement& out) {
  const engine::Transform& t = label.transform();
  Vec2 centre = camera.WorldToScreenPoint(t.position());
  out.style = TextStyle{};
  out.style.pixelSize = label.fontSize * std::abs(t.lossyScale().y) * camera.PixelsPerUnit();
  // The text is not measured; four times its pixel size stands for its reach. At 20 pixels the
  // label is dropped once its centre is more than 80 pixels outside.
  if (out.style.pixelSize < 1 || !OnScreen(camera, centre, out.style.pixelSize * 4)) return false;
  out.style.outline = label.outlineWidth * out.style.pixelSize;
  out.style.outlineColor = label.outlineColor;
  out.box = {centre.x, centre.y, 0, 0};
  return true;
}

float PlaceLine(const engine::LineRenderer& line, const engine::Camera& camera, std::vector<Vec2>& out) {
  out.clear();
  for (const auto& p : line.positions) out.push_back(camera.WorldToScreenPoint(p));
  return line.width * camera.PixelsPerUnit();
}

void PlaceParticles(const engine::ParticleBurst& burst, const engine::Camera& camera,
                    std::vector<ParticlePlacement>& out) {
  out.clear();
  float ppu = camera.PixelsPerUnit();
  for (size_t i = 0; i < burst.Particles().size(); ++i) {
    float alpha = burst.ParticleAlpha(i);
    // Faded particles are left out, so an index in `out` need not match the burst's index.
    if (alpha <= 0) continue;
    out.push_back({camera.WorldToScreenPoint(burst.ParticlePosition(i)), burst.ParticleSize(i) * ppu,
                   burst.color.WithAlpha(alpha)});
  }
}

}  // namespace draw
