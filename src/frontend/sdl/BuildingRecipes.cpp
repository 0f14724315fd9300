// Building pictures: white silhouettes with grey roofs for depth and see-through
// doors and windows, so the owner-coloured disc behind shows through them.
#include "frontend/sdl/SpriteRecipe.h"

namespace frontend {

using namespace art;
using engine::Color;

namespace {

constexpr int SIZE = 128;
const Color WHITE = Color::White();
const Color ROOF = Grey(0.78f);

// A row of square blocks, with `left` and `right` the centres of the first and last. `count` must
// be at least 2, as the spacing divides by count - 1. Three from -0.4 to 0.4 stand at -0.4, 0 and
// 0.4.
Shape Merlons(float y, float left, float right, int count, float half) {
  std::vector<Shape> merlons;
  for (int i = 0; i < count; ++i) {
    float x = left + (right - left) * static_cast<float>(i) / static_cast<float>(count - 1);
    merlons.push_back(Box({x, y}, {half, half}));
  }
  return Union(std::move(merlons));
}

// The corner radius equals the half width, so both ends are round. `height` should be at least
// twice `halfWidth` for the ends to fit.
Shape Door(float x, float bottom, float halfWidth, float height) {
  return RoundedBox({x, bottom + height / 2}, {halfWidth, height / 2}, halfWidth);
}

void Keep(ArtCanvas& c) {
  // The wall's top is at 0.48 and the merlons start at 0.44, so the two overlap and leave no seam.
  Shape body = Union(Box({0, -0.12f}, {0.5f, 0.6f}), Merlons(0.56f, -0.4f, 0.4f, 3, 0.12f));
  Shape holes = Union({Door(0, -0.72f, 0.16f, 0.42f), RoundedBox({-0.24f, 0.15f}, {0.06f, 0.13f}, 0.05f),
                       RoundedBox({0.24f, 0.15f}, {0.06f, 0.13f}, 0.05f)});
  // The holes are cut before painting, which leaves those samples transparent.
  c.Fill(Subtract(body, holes), WHITE);
  // The slab reaches up to -0.71, just over the wall's lower edge at -0.72.
  c.Fill(Box({0, -0.8f}, {0.64f, 0.09f}), ROOF);
}

void Hut(ArtCanvas& c) {
  Shape walls = Box({0, -0.38f}, {0.55f, 0.42f});
  Shape holes = Union(Door(-0.2f, -0.8f, 0.15f, 0.45f), RoundedBox({0.25f, -0.3f}, {0.13f, 0.13f}, 0.03f));
  c.Fill(Subtract(walls, holes), WHITE);
  // Growing by 0.04 lowers the eaves from 0.02 to -0.02, below the wall's top at 0.04, so no gap
  // shows.
  c.Fill(Grow(Polygon({{-0.8f, 0.02f}, {0, 0.72f}, {0.8f, 0.02f}}), 0.04f), ROOF);
  // The chimney's foot at 0.25 lies within the roof across its whole width, and the shared grey
  // merges them.
  c.Fill(Box({0.42f, 0.45f}, {0.08f, 0.2f}), ROOF);  // chimney
}

void Castle(ArtCanvas& c) {
  // The towers' inner sides are at 0.36 and the wall reaches 0.5, so they join when united. Both
  // stand on -0.78.
  Shape towers = Union(Box({-0.56f, -0.2f}, {0.2f, 0.58f}), Box({0.56f, -0.2f}, {0.2f, 0.58f}));
  Shape wall = Union(Box({0, -0.42f}, {0.5f, 0.36f}), Merlons(0.02f, -0.26f, 0.26f, 3, 0.09f));
  Shape holes = Union({Door(0, -0.78f, 0.18f, 0.45f), RoundedBox({-0.56f, 0.05f}, {0.05f, 0.12f}, 0.04f),
                       RoundedBox({0.56f, 0.05f}, {0.05f, 0.12f}, 0.04f)});
  c.Fill(Subtract(Union(towers, wall), holes), WHITE);
  // Each roof starts exactly at its tower's top, 0.38, and overhangs it by 0.06 on both sides.
  // Moving a tower means moving its roof too.
  c.Fill(Polygon({{-0.82f, 0.38f}, {-0.56f, 0.9f}, {-0.3f, 0.38f}}), ROOF);
  c.Fill(Polygon({{0.3f, 0.38f}, {0.56f, 0.9f}, {0.82f, 0.38f}}), ROOF);
}

void Dome(ArtCanvas& c) {
  // The box starts at the circle's centre height, -0.3, so only the upper half is left, resting on
  // the top of the base.
  Shape dome = Intersect(Circle({0, -0.3f}, 0.6f), Box({0, 0.2f}, {1, 0.5f}));
  c.Fill(Union(dome, Capsule({0, 0.25f}, {0, 0.62f}, 0.05f)), ROOF);
  c.Fill(Circle({0, 0.68f}, 0.09f), ROOF);
  Shape base = Box({0, -0.55f}, {0.68f, 0.25f});
  // These are cut out of the base, so the columns appear as see-through slots.
  Shape columns = Union({RoundedBox({-0.4f, -0.58f}, {0.07f, 0.15f}, 0.06f), RoundedBox({0, -0.58f}, {0.07f, 0.15f}, 0.06f),
                         RoundedBox({0.4f, -0.58f}, {0.07f, 0.15f}, 0.06f)});
  c.Fill(Subtract(base, columns), WHITE);
  c.Fill(Box({0, -0.86f}, {0.78f, 0.07f}), ROOF);
}

// A roof storey 0.2 high with its lower edge at `y`, narrowing to 55% of its width at the top.
Shape Tier(float y, float halfWidth) {
  return Polygon({{-halfWidth, y}, {-halfWidth * 0.55f, y + 0.2f}, {halfWidth * 0.55f, y + 0.2f}, {halfWidth, y}});
}

void Pagoda(ArtCanvas& c) {
  // The three storeys do not touch: gaps run from -0.42 to -0.36 and from -0.04 to 0.04.
  Shape bodies = Union({Box({0, -0.62f}, {0.42f, 0.2f}), Box({0, -0.2f}, {0.32f, 0.16f}), Box({0, 0.18f}, {0.22f, 0.14f})});
  Shape holes = Union(Door(0, -0.82f, 0.12f, 0.3f), RoundedBox({0, -0.2f}, {0.08f, 0.08f}, 0.02f));
  c.Fill(Subtract(bodies, holes), WHITE);
  // Painted after the bodies, the lower two tiers start at -0.42 and -0.04 and so cover those
  // gaps. The lowest also hides the window up to -0.22. Shift bodies and tiers together.
  c.Fill(Union({Tier(-0.42f, 0.72f), Tier(-0.04f, 0.58f), Tier(0.32f, 0.44f)}), ROOF);
  // The spire starts at 0.5, inside the top tier, which ends at 0.52.
  c.Fill(Capsule({0, 0.5f}, {0, 0.86f}, 0.05f), ROOF);
}

void Back(ArtCanvas& c) {
  c.Fill(Circle({0, 0}, 0.97f), Grey(0.86f));
  // The white disc sits 0.03 higher than the grey one, so the rim is 0.08 wide at the top and 0.14
  // at the bottom.
  c.Fill(Circle({0, 0.03f}, 0.86f), WHITE);
}

}  // namespace

// The pictures are square, so x runs from -1 to 1 like y; the coordinates above count on that, and
// a narrower size would crop the wide parts.
std::vector<SpriteRecipe> BuildingRecipes() {
  return {
      {"building/keep", SIZE, SIZE, Keep},     {"building/hut", SIZE, SIZE, Hut},
      {"building/castle", SIZE, SIZE, Castle}, {"building/dome", SIZE, SIZE, Dome},
      {"building/pagoda", SIZE, SIZE, Pagoda}, {"building/back", SIZE, SIZE, Back},
  };
}

}  // namespace frontend
