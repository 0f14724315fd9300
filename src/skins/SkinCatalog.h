#pragma once
// The skin assets as loaded: the catalogue in display order, one default per kind,
// and the neutral side's colour (not part of the catalogue, never offered or drawn).
#include <memory>
#include <string>
#include <vector>

#include "skins/ColorSkin.h"
#include "skins/Skin.h"

struct SkinCatalog {
  std::vector<std::unique_ptr<Quarnel::SkinSystem::Skin>> Skins;
  std::vector<std::string> Defaults;
  std::unique_ptr<ColorSkin> NeutralColor;
};
