/*
 * Adds one sprite name to the skin base and reports the building type.
 */
#pragma once
// A building look.
#include <memory>
#include <string>

#include "skins/TarvoSkin.h"

class BuildingSkin : public TarvoSkin {
 public:
  BuildingSkin(Definition definition, int cost, bool isLocked, std::string spawnerLevel0Skin)
      : TarvoSkin(std::move(definition), cost, isLocked), _spawnerLevel0Skin(std::move(spawnerLevel0Skin)) {}

  // Goes through the copy constructor, so the clone keeps the derived type and has its own sprite
  // name string; the caller owns it.
  std::unique_ptr<Quarnel::SkinSystem::Skin> Clone() const override { return std::make_unique<BuildingSkin>(*this); }
  Quarnel::SkinSystem::SkinType GetSkinType() const override { return Quarnel::SkinSystem::SkinType::Building; }

  // Sprite name, e.g. "building/keep".
  const std::string& SpawnerLevel0Skin() const { return _spawnerLevel0Skin; }

 private:
  std::string _spawnerLevel0Skin;
};
