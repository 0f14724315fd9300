// Screen pieces: nine-sliced panels, buttons and bars, and a few icons.
#include "frontend/sdl/SpriteRecipe.h"

#include <cmath>

namespace frontend {

using namespace art;
using engine::Color;

namespace {

const Color WHITE = Color::White();

// 96 px with 32 px corners: the corner radius is 28 px (0.58 of the half-size).
void Button(ArtCanvas& c) {
  // The whole shape goes down in grey, then a white box spanning y -0.84 to 0.98 covers all but
  // its foot. The grey left showing from -0.98 to -0.84, about 7 of the 96 px, is the button's
  // lower lip.
  c.Fill(RoundedBox({0, 0}, {0.98f, 0.98f}, 0.58f), Grey(0.72f));
  c.Fill(RoundedBox({0, 0.07f}, {0.98f, 0.91f}, 0.56f), WHITE);
}

void Panel(ArtCanvas& c) { c.Fill(RoundedBox({0, 0}, {0.99f, 0.99f}, 0.6f), WHITE); }

// The radius equals the half-size, so this is a disc. Sliced at 15 px it keeps a 2 px middle to
// stretch, and both ends stay round at any length.
void Bar(ArtCanvas& c) { c.Fill(RoundedBox({0, 0}, {0.98f, 0.98f}, 0.98f), WHITE); }

void Gift(ArtCanvas& c) {
  // Painted back to front: box, lid, ribbon, bow. The lid reaches down to y 0.09 and the box up to
  // 0.15, so no gap shows between them.
  c.Fill(Box({0, -0.35f}, {0.7f, 0.5f}), WHITE);
  c.Fill(Box({0, 0.25f}, {0.82f, 0.16f}), Grey(0.88f));
  c.Fill(Union(Box({0, -0.2f}, {0.13f, 0.62f}), Box({0, 0.25f}, {0.13f, 0.16f})), Grey(0.62f));
  c.Fill(Union(Ring({-0.28f, 0.6f}, 0.2f, 0.1f), Ring({0.28f, 0.6f}, 0.2f, 0.1f)), Grey(0.62f));
}

void Check(ArtCanvas& c) {
  // Both strokes share the point (-0.18, -0.5), so their round ends merge into one corner.
  c.Fill(Union(Capsule({-0.62f, 0.02f}, {-0.18f, -0.5f}, 0.15f), Capsule({-0.18f, -0.5f}, {0.66f, 0.56f}, 0.15f)), WHITE);
}

void Lock(ArtCanvas& c) {
  // The box starts at the ring's centre, y 0.18, and so keeps only the upper half as the shackle.
  // The two legs then run from 0.2 down to 0, into the body, whose top is at 0.1.
  c.Fill(Intersect(Ring({0, 0.18f}, 0.4f, 0.16f), Box({0, 0.6f}, {1, 0.42f})), WHITE);
  c.Fill(Box({-0.4f, 0.1f}, {0.08f, 0.1f}), WHITE);
  c.Fill(Box({0.4f, 0.1f}, {0.08f, 0.1f}), WHITE);
  // The keyhole is cut out of the body rather than painted, so what lies behind the icon shows
  // through.
  c.Fill(Subtract(RoundedBox({0, -0.38f}, {0.62f, 0.48f}, 0.12f), Capsule({0, -0.3f}, {0, -0.5f}, 0.08f)), WHITE);
}

void Close(ArtCanvas& c) {
  c.Fill(Union(Capsule({-0.6f, -0.6f}, {0.6f, 0.6f}, 0.15f), Capsule({-0.6f, 0.6f}, {0.6f, -0.6f}, 0.15f)), WHITE);
}

// Two upright bars: the HUD's pause button.
void Pause(ArtCanvas& c) {
  c.Fill(Union(Capsule({-0.32f, -0.6f}, {-0.32f, 0.6f}, 0.17f), Capsule({0.32f, -0.6f}, {0.32f, 0.6f}, 0.17f)), WHITE);
}

// Eight teeth around a ring: the settings button.
void Gear(ArtCanvas& c) {
  std::vector<Shape> parts{Ring({0, 0}, 0.5f, 0.26f)};
  for (int i = 0; i < 8; ++i) {
    float angle = static_cast<float>(i) * 3.14159265f / 4;
    Vec2 direction{std::cos(angle), std::sin(angle)};
    // A tooth every 45 degrees. The inner end sinks into the ring and the outer one reaches 0.8 +
    // 0.13 = 0.93, just inside the canvas edge at 1.
    parts.push_back(Capsule(direction * 0.62f, direction * 0.8f, 0.13f));
  }
  c.Fill(Union(parts), WHITE);
}

}  // namespace

std::vector<SpriteRecipe> UiRecipes() {
  return {
      {"ui/white", 8, 8, [](ArtCanvas& c) { c.Fill(Box({0, 0}, {2, 2}), WHITE); }},
      {"ui/button", 96, 96, Button, SpriteStyle::Sliced, 32},
      {"ui/panel", 96, 96, Panel, SpriteStyle::Sliced, 32},
      {"ui/bar", 32, 32, Bar, SpriteStyle::Sliced, 15},
      {"ui/star", 128, 128, [](ArtCanvas& c) { c.Fill(Star({0, -0.06f}, 0.98f, 0.45f, 5), WHITE); }},
      {"ui/gift", 128, 128, Gift},
      {"ui/check", 64, 64, Check},
      {"ui/lock", 64, 64, Lock},
      {"ui/close", 64, 64, Close},
      {"ui/gear", 96, 96, Gear},
      {"ui/pause", 64, 64, Pause},
  };
}

}  // namespace frontend
