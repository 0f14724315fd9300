/*
 * Adds a palette to the common skin data and reports itself as the Color type, so code that holds
 * a base skin can tell it apart and copy it whole through Clone.
 */
#pragma once
// A colour scheme for a side.
#include <memory>

#include "skins/ColorPalette.h"
#include "skins/TarvoSkin.h"

class ColorSkin : public TarvoSkin {
 public:
  ColorSkin(Definition definition, int cost, bool isLocked, ColorPalette palette)
      : TarvoSkin(std::move(definition), cost, isLocked), _palette(palette) {}

  std::unique_ptr<Quarnel::SkinSystem::Skin> Clone() const override { return std::make_unique<ColorSkin>(*this); }
  Quarnel::SkinSystem::SkinType GetSkinType() const override { return Quarnel::SkinSystem::SkinType::Color; }

  const ColorPalette& Palette() const { return _palette; }

 private:
  ColorPalette _palette;
};
