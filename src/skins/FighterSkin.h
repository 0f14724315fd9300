/*
 * Adds a sprite name to the common skin data and reports the Fighter type; Clone copies the whole
 * object, so a copy made through the base type keeps its look.
 */
#pragma once
// A fighter look.
#include <memory>
#include <string>

#include "skins/TarvoSkin.h"

class FighterSkin : public TarvoSkin {
 public:
  FighterSkin(Definition definition, int cost, bool isLocked, std::string skin)
      : TarvoSkin(std::move(definition), cost, isLocked), _skin(std::move(skin)) {}

  std::unique_ptr<Quarnel::SkinSystem::Skin> Clone() const override { return std::make_unique<FighterSkin>(*this); }
  Quarnel::SkinSystem::SkinType GetSkinType() const override { return Quarnel::SkinSystem::SkinType::Fighter; }

  // Sprite name, e.g. "fighter/round".
  const std::string& Skin() const { return _skin; }

 private:
  std::string _skin;
};
