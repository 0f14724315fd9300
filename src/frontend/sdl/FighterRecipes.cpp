// Fighter looks: small solid shapes with a darker rim, so a crowd of one colour
// still shows its individual fighters.
#include "frontend/sdl/SpriteRecipe.h"

namespace frontend {

using namespace art;

namespace {

constexpr int SIZE = 64;
constexpr float RIM = 0.16f;

std::function<void(ArtCanvas&)> Rimmed(Shape shape) {
  return [shape](ArtCanvas& c) {
    c.Fill(shape, Grey(0.72f));
    c.Fill(Grow(shape, -RIM), engine::Color::White());
  };
}

}  // namespace

std::vector<SpriteRecipe> FighterRecipes() {
  return {
      {"fighter/round", SIZE, SIZE, Rimmed(Circle({0, 0}, 0.92f))},
      {"fighter/square", SIZE, SIZE, Rimmed(RoundedBox({0, 0}, {0.8f, 0.8f}, 0.2f))},
      {"fighter/triangle", SIZE, SIZE, Rimmed(Grow(Polygon({{0, 0.78f}, {0.78f, -0.62f}, {-0.78f, -0.62f}}), 0.12f))},
      {"fighter/star", SIZE, SIZE, Rimmed(Grow(Star({0, -0.02f}, 0.88f, 0.44f, 5), 0.06f))},
      {"fighter/diamond", SIZE, SIZE, Rimmed(Grow(Polygon({{0, 0.86f}, {0.64f, 0}, {0, -0.86f}, {-0.64f, 0}}), 0.08f))},
  };
}

}  // namespace frontend
