#pragma once
// The game's sprites, drawn by code once at start-up. White (or grey for shading)
// so that a sprite renderer's colour tints them with the palette; only icons that
// have colours of their own (the coin, the tutorial hand) are coloured.
//
// Names the game can use (aliases in SpriteAliases):
//   building/keep, building/hut, building/castle, building/dome, building/pagoda,
//   building/back (the owner-coloured disc behind a building),
//   fighter/round, fighter/square, fighter/triangle, fighter/star, fighter/diamond,
//   ring (selection), ring/aim (dashed target ring), arrow (aim arrow, pointing +x,
//   drawn with its head kept square), tower/gun (barrel pointing +y), tower/base,
//   tower/radius, plus, pause (growth signs), hand (tutorial, pointing up), coin,
//   particle, circle,
//   ui/white, ui/button, ui/panel, ui/bar (nine-sliced), ui/star, ui/gift, ui/check,
//   ui/lock, ui/close.
#include <functional>
#include <string>
#include <vector>

#include "frontend/sdl/ArtCanvas.h"

namespace frontend {

enum class SpriteStyle {
  Simple,  // stretched over the drawn rectangle
  Sliced,  // corners of `border` pixels keep their size (UI panels, buttons, bars)
  Arrow,   // the right square (the head) keeps its shape; the shaft stretches
};

struct SpriteRecipe {
  std::string name;
  int width = 64;
  int height = 64;
  std::function<void(ArtCanvas&)> paint;
  SpriteStyle style = SpriteStyle::Simple;
  int border = 0;  // Sliced: pixels on every side
};

std::vector<SpriteRecipe> BuildingRecipes();
std::vector<SpriteRecipe> FighterRecipes();
std::vector<SpriteRecipe> BattleRecipes();
std::vector<SpriteRecipe> UiRecipes();
std::vector<SpriteRecipe> AllSpriteRecipes();

// The sprite name an alias stands for ("circle" for "disc"), or the name itself.
std::string ResolveSpriteAlias(const std::string& name);

inline engine::Color Grey(float value, float alpha = 1) { return {value, value, value, alpha}; }

}  // namespace frontend
