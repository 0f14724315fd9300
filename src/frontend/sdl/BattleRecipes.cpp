// Battlefield marks: rings, the aim arrow, towers, growth signs, the tutorial hand,
// the coin and particles.
#include "frontend/sdl/SpriteRecipe.h"

#include <cmath>

namespace frontend {

using namespace art;
using engine::Color;
using engine::Vec2;

namespace {

const Color WHITE = Color::White();

Vec2 OnCircle(float radius, float degrees) {
  float a = degrees * engine::mathf::DEG2RAD;
  return {std::cos(a) * radius, std::sin(a) * radius};
}

void AimRing(ArtCanvas& c) {
  constexpr int DASHES = 12;
  std::vector<Shape> dashes;
  for (int i = 0; i < DASHES; ++i) {
    float from = 360.f * static_cast<float>(i) / DASHES + 6, to = from + 360.f / DASHES - 14;
    for (float a = from; a < to; a += 3) dashes.push_back(Capsule(OnCircle(0.86f, a), OnCircle(0.86f, std::min(a + 3, to)), 0.07f));
  }
  c.Fill(Union(std::move(dashes)), WHITE);
}

// 256x128: the shaft fills the left half, the head the right square.
void Arrow(ArtCanvas& c) {
  c.Fill(RoundedBox({-1.f, 0}, {1.02f, 0.2f}, 0.1f), WHITE);
  c.Fill(Grow(Polygon({{0.15f, 0.72f}, {1.82f, 0}, {0.15f, -0.72f}}), 0.1f), WHITE);
}

// A turret seen from above: a round body with a thick barrel and a muzzle ring.
void TowerGun(ArtCanvas& c) {
  c.Fill(RoundedBox({0, 0.5f}, {0.22f, 0.46f}, 0.08f), Grey(0.65f));
  c.Fill(RoundedBox({0, 0.46f}, {0.13f, 0.42f}, 0.06f), WHITE);
  c.Fill(RoundedBox({0, 0.86f}, {0.26f, 0.1f}, 0.05f), Grey(0.65f));
  c.Fill(Circle({0, -0.12f}, 0.62f), Grey(0.65f));
  c.Fill(Circle({0, -0.12f}, 0.5f), WHITE);
  c.Fill(Circle({0, -0.12f}, 0.2f), Grey(0.8f));
}

void TowerBase(ArtCanvas& c) {
  c.Fill(Star({0, 0}, 0.96f, 0.8f, 8, 22.5f), Grey(0.75f));
  c.Fill(Circle({0, 0}, 0.7f), WHITE);
}

void TowerRadius(ArtCanvas& c) {
  c.Fill(Circle({0, 0}, 0.98f), Grey(1, 0.4f));
  c.Fill(Ring({0, 0}, 0.96f, 0.035f), WHITE);
}

// The growth signs sit on building rims of every side colour: a dark outline keeps
// them readable on the palest and the darkest.
const Color SIGN_OUTLINE{0.08f, 0.09f, 0.11f, 1};

void Plus(ArtCanvas& c) {
  Shape plus = Union(RoundedBox({0, 0}, {0.66f, 0.2f}, 0.1f), RoundedBox({0, 0}, {0.2f, 0.66f}, 0.1f));
  c.Fill(Grow(plus, 0.14f), SIGN_OUTLINE);
  c.Fill(plus, WHITE);
}

void Pause(ArtCanvas& c) {
  Shape bars = Union(RoundedBox({-0.28f, 0}, {0.16f, 0.6f}, 0.08f), RoundedBox({0.28f, 0}, {0.16f, 0.6f}, 0.08f));
  c.Fill(Grow(bars, 0.14f), SIGN_OUTLINE);
  c.Fill(bars, WHITE);
}

// A pointing hand, index finger up, white with a dark outline so it reads on any colour.
void Hand(ArtCanvas& c) {
  Shape hand = Union({Capsule({-0.12f, -0.2f}, {-0.12f, 0.78f}, 0.15f), RoundedBox({0.12f, -0.42f}, {0.42f, 0.36f}, 0.22f),
                      Capsule({0.16f, -0.06f}, {0.16f, 0.08f}, 0.13f), Capsule({0.42f, -0.1f}, {0.42f, 0.02f}, 0.12f),
                      Capsule({-0.3f, -0.38f}, {-0.56f, -0.08f}, 0.13f)});
  c.Fill(Grow(hand, 0.08f), Color{0.1f, 0.1f, 0.12f, 1});
  c.Fill(hand, WHITE);
  c.Fill(Capsule({-0.12f, 0.55f}, {-0.12f, 0.6f}, 0.05f), Grey(0.8f));  // nail
}

void Coin(ArtCanvas& c) {
  c.Fill(Circle({0, 0}, 0.96f), Color{0.7f, 0.45f, 0.05f, 1});
  c.Fill(Circle({0, 0.03f}, 0.8f), Color{1, 0.8f, 0.2f, 1});
  c.Fill(Ring({0, 0.03f}, 0.56f, 0.09f), Color{0.85f, 0.6f, 0.1f, 1});
  c.Fill(Star({0, 0.03f}, 0.36f, 0.16f, 5), Color{1, 0.93f, 0.55f, 1});
}

void Particle(ArtCanvas& c) { c.RadialGradient({0, 0}, 1, WHITE, WHITE.WithAlpha(0)); }

}  // namespace

std::vector<SpriteRecipe> BattleRecipes() {
  return {
      {"ring", 128, 128, [](ArtCanvas& c) { c.Fill(Ring({0, 0}, 0.86f, 0.13f), WHITE); }},
      {"ring/aim", 128, 128, AimRing},
      {"arrow", 256, 128, Arrow, SpriteStyle::Arrow},
      {"tower/gun", 128, 128, TowerGun},
      {"tower/base", 128, 128, TowerBase},
      {"tower/radius", 256, 256, TowerRadius},
      {"plus", 64, 64, Plus},
      {"pause", 64, 64, Pause},
      {"hand", 128, 128, Hand},
      {"coin", 64, 64, Coin},
      {"particle", 32, 32, Particle},
      {"circle", 128, 128, [](ArtCanvas& c) { c.Fill(Circle({0, 0}, 0.97f), WHITE); }},
  };
}

}  // namespace frontend
