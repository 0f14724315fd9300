#pragma once
// A colour scheme. The battle reads SpawnerLevel0.Color as a side's main colour
// (building backgrounds, its bar in the HUD, the owner marker) and SpawnerLevel2 for
// owned building sprites and fighters; the store preview shows all nine.
#include "skins/Palette.h"

struct ColorPalette {
  Palette SpawnerLevel0;
  Palette SpawnerLevel1;
  Palette SpawnerLevel2;
  Palette Fighter;
  Palette TowerLevel0;
  Palette TowerLevel1;
  Palette TowerLevel2;
  Palette TowerLevel3;
  Palette TowerRadius;
};
