#pragma once
// A skin as one picture: a building's or a fighter's sprite tinted by the side's colour,
// or a colour's swatch.
#include <string>

#include "engine/UIImage.h"
#include "skins/ColorSkin.h"
#include "skins/Skin.h"

class UISkinIcon {
 public:
  static void Apply(engine::UIImage& image, const Quarnel::SkinSystem::Skin& skin, const ColorSkin* color);
  static std::string Caption(const Quarnel::SkinSystem::Skin& skin);
};
