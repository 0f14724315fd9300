#pragma once
// Reads the skin assets: building, fighter and colour skins with prices, groups,
// sprites and palettes, the defaults and the neutral colour.
#include <filesystem>
#include <memory>
#include <string>

#include "engine/ConfigNode.h"
#include "skins/SkinCatalog.h"

class SkinCatalogLoader {
 public:
  // A side needs a colour of its own: the player and seven bots.
  static constexpr int MIN_SIDE_COLORS = 8;

  static ConfigResult<SkinCatalog> LoadFile(const std::filesystem::path& file);
  static ConfigResult<SkinCatalog> LoadText(const std::string& text, const std::string& fileName);

 private:
  static SkinCatalog Parse(const ConfigNode& root);
  static std::unique_ptr<Quarnel::SkinSystem::Skin> ParseSkin(const ConfigNode& node);
  static std::unique_ptr<ColorSkin> ParseColorSkin(const ConfigNode& node, Quarnel::SkinSystem::Skin::Definition d);
  static Quarnel::SkinSystem::Skin::Definition ParseDefinition(const ConfigNode& node,
                                                               Quarnel::SkinSystem::SkinType type);
  static Quarnel::SkinSystem::SkinType ParseType(const ConfigNode& node);
  static void CheckGroups(const ConfigNode& groups, Quarnel::SkinSystem::SkinType type);
  static std::string ParseSprite(const ConfigNode& node);
  static ColorPalette ParsePalette(const ConfigNode& node);
  static Palette ParsePaletteEntry(const ConfigNode& node);
  static engine::Color ParseColor(const ConfigNode& node);
  static std::vector<std::string> ParseDefaults(const ConfigNode& node, const SkinCatalog& catalog);
  static void WarnOnFewColors(const SkinCatalog& catalog, const std::string& fileName);
};
