#include "frontend/web/WorldDrawer.h"

#include <algorithm>
#include <cmath>

#include "engine/LineRenderer.h"
#include "engine/ParticleBurst.h"
#include "engine/SpriteRenderer.h"
#include "engine/TextLabel.h"

namespace webfront {

using engine::Vec2;
using engine::Vec3;

namespace {

float ZRotation(const engine::Transform& t) {
  float z = t.rotation().EulerAngles().z;
  return z > 180 ? z - 360 : z;
}

template <typename T>
const T* Drawable(const engine::Component& c) {
  auto* typed = dynamic_cast<const T*>(&c);
  return typed && typed->isActiveAndEnabled() ? typed : nullptr;
}

}  // namespace

void WorldDrawer::Draw(const engine::Scene& scene, const engine::Camera& camera) {
  _screen = camera.ScreenSize();
  _items.clear();
  for (const auto& root : scene.roots()) Collect(*root);
  std::stable_sort(_items.begin(), _items.end(), [](const Item& a, const Item& b) { return a.order < b.order; });
  for (const auto& item : _items) DrawItem(item, camera);
}

void WorldDrawer::Collect(const engine::GameObject& object) {
  if (!object.activeSelf()) return;
  for (const auto& c : object.components()) {
    if (auto* s = Drawable<engine::SpriteRenderer>(*c); s && !s->sprite.empty())
      _items.push_back({s->sortingOrder, Kind::Sprite, s});
    else if (auto* t = Drawable<engine::TextLabel>(*c); t && !t->text.empty())
      _items.push_back({t->sortingOrder, Kind::Text, t});
    else if (auto* l = Drawable<engine::LineRenderer>(*c); l && l->positionCount() >= 2)
      _items.push_back({l->sortingOrder, Kind::Line, l});
    else if (auto* p = Drawable<engine::ParticleBurst>(*c))
      _items.push_back({p->sortingOrder, Kind::Particles, p});
  }
  for (const auto& child : object.children()) Collect(*child);
}

void WorldDrawer::DrawItem(const Item& item, const engine::Camera& camera) {
  switch (item.kind) {
    case Kind::Sprite: return DrawSprite(*item.component, camera);
    case Kind::Text: return DrawLabel(*item.component, camera);
    case Kind::Line: return DrawLine(*item.component, camera);
    case Kind::Particles: return DrawParticles(*item.component, camera);
  }
}

bool WorldDrawer::OnScreen(Vec2 centre, float radius) const {
  return centre.x + radius >= 0 && centre.y + radius >= 0 && centre.x - radius <= _screen.x &&
         centre.y - radius <= _screen.y;
}

void WorldDrawer::DrawSprite(const engine::Component& component, const engine::Camera& camera) {
  const auto& renderer = static_cast<const engine::SpriteRenderer&>(component);
  const engine::Transform& t = renderer.transform();
  Vec3 scale = t.lossyScale();
  Vec2 local = renderer.size == Vec2{} ? Vec2{1, 1} : renderer.size;
  float ppu = camera.PixelsPerUnit();
  Vec2 size{local.x * scale.x * ppu, local.y * scale.y * ppu};
  Vec2 centre = camera.WorldToScreenPoint(t.position());
  if (!OnScreen(centre, (std::abs(size.x) + std::abs(size.y)) / 2)) return;
  _painter.DrawSprite(_sprites.Get(renderer.sprite), centre, size, ZRotation(t), renderer.color);
}

void WorldDrawer::DrawLabel(const engine::Component& component, const engine::Camera& camera) {
  const auto& label = static_cast<const engine::TextLabel&>(component);
  const engine::Transform& t = label.transform();
  Vec2 centre = camera.WorldToScreenPoint(t.position());
  TextStyle style;
  style.pixelSize = label.fontSize * std::abs(t.lossyScale().y) * camera.PixelsPerUnit();
  if (style.pixelSize < 1 || !OnScreen(centre, style.pixelSize * 4)) return;
  style.outline = label.outlineWidth * style.pixelSize;
  style.outlineColor = label.outlineColor;
  _text.Draw(engine::ParseRichText(label.text, label.color, label.bold), {centre.x, centre.y, 0, 0}, style);
}

void WorldDrawer::DrawLine(const engine::Component& component, const engine::Camera& camera) {
  const auto& line = static_cast<const engine::LineRenderer&>(component);
  _points.clear();
  for (const auto& p : line.positions) _points.push_back(camera.WorldToScreenPoint(p));
  _painter.DrawPolyline(_sprites.Get("ui/white"), _sprites.Get("circle"), _points, line.width * camera.PixelsPerUnit(),
                        line.color);
}

void WorldDrawer::DrawParticles(const engine::Component& component, const engine::Camera& camera) {
  const auto& burst = static_cast<const engine::ParticleBurst&>(component);
  const WebSprite& sprite = _sprites.Get(burst.sprite);
  float ppu = camera.PixelsPerUnit();
  for (size_t i = 0; i < burst.Particles().size(); ++i) {
    float alpha = burst.ParticleAlpha(i);
    if (alpha <= 0) continue;
    float size = burst.ParticleSize(i) * ppu;
    _painter.DrawSprite(sprite, camera.WorldToScreenPoint(burst.ParticlePosition(i)), {size, size}, 0,
                        burst.color.WithAlpha(alpha));
  }
}

}  // namespace webfront
