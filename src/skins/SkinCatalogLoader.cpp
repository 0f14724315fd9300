/*
 * Builds a SkinCatalog from the asset's node tree, checking each value as it is read and reporting
 * a bad one on its own node. Parse goes through the skins first, then the neutral colour, then the
 * defaults, which are looked up among the skins already collected. The checks rely on Fail not
 * returning: the code after them uses the value as valid. Too few colours is the exception, since
 * it only logs a warning and the catalogue is still returned.
 */
#include "skins/SkinCatalogLoader.h"

#include <algorithm>
#include <set>

#include <fmt/format.h>

#include "skins/BuildingSkin.h"
#include "skins/FighterSkin.h"

using Quarnel::SkinSystem::Skin;
using Quarnel::SkinSystem::SkinType;

namespace {
constexpr const char* SOURCE = "SkinCatalogLoader";

// The groups that the skin assignment reads as "every skin of this kind".
constexpr std::pair<const char*, SkinType> KIND_GROUPS[] = {
    {"building", SkinType::Building}, {"fighter", SkinType::Fighter}, {"color", SkinType::Color}};

// Gives 0 to 15 for either letter case and -1 for anything else, so 'a' and 'A' are both 10.
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Two hex digits at `at` as 0..1, or a negative value when they are not hex.
float HexByte(const std::string& text, size_t at) {
  // The caller must make sure that two characters start at `at`; ParseColor does so by checking
  // the length first.
  int high = HexDigit(text[at]), low = HexDigit(text[at + 1]);
  if (high < 0 || low < 0) return -1;
  // "80" becomes 8 * 16 + 0 = 128, which is about 0.502 after the division; "FF" gives exactly 1.
  return static_cast<float>(high * 16 + low) / 255.f;
}
}  // namespace

ConfigResult<SkinCatalog> SkinCatalogLoader::LoadFile(const std::filesystem::path& file) {
  return ConfigNode::LoadFile(file, SOURCE, Parse);
}

ConfigResult<SkinCatalog> SkinCatalogLoader::LoadText(const std::string& text, const std::string& fileName) {
  return ConfigNode::LoadText(text, fileName, SOURCE, Parse);
}

SkinCatalog SkinCatalogLoader::Parse(const ConfigNode& root) {
  root.ExpectOnly({"skins", "defaults", "neutralColor"});
  SkinCatalog catalog;
  std::set<std::string> ids;
  for (const auto& node : root["skins"].Items()) {
    auto skin = ParseSkin(node);
    // insert reports false when the id is already in the set. Ids are shared by all kinds, so a
    // building and a fighter may not use the same one; the catalogue and the stored state both
    // look skins up by id alone.
    if (!ids.insert(skin->Id()).second) node["id"].Fail(fmt::format("duplicate skin id '{}'", skin->Id()));
    catalog.Skins.push_back(std::move(skin));
  }
  auto neutral = root["neutralColor"];
  // Read like any colour skin but kept out of Skins, so its id can't be named as a default.
  catalog.NeutralColor = ParseColorSkin(neutral, ParseDefinition(neutral, SkinType::Color));
  catalog.Defaults = ParseDefaults(root["defaults"], catalog);
  WarnOnFewColors(catalog, root.File());
  return catalog;
}

// The type is read first because it decides which keys are allowed: buildings and fighters take a
// sprite, colours a palette. Colours leave the switch and go to ParseColorSkin, which makes its
// own price check because the neutral colour reaches it without passing through here.
std::unique_ptr<Skin> SkinCatalogLoader::ParseSkin(const ConfigNode& node) {
  SkinType type = ParseType(node["type"]);
  auto definition = ParseDefinition(node, type);
  int cost = node.Int("cost", 0);
  if (cost < 0) node["cost"].Fail("a price must not be negative");
  bool locked = node.Bool("locked", false);
  switch (type) {
    case SkinType::Building:
      node.ExpectOnly({"id", "type", "groups", "available", "ignorePrefs", "cost", "locked", "sprite"});
      return std::make_unique<BuildingSkin>(std::move(definition), cost, locked, ParseSprite(node));
    case SkinType::Fighter:
      node.ExpectOnly({"id", "type", "groups", "available", "ignorePrefs", "cost", "locked", "sprite"});
      return std::make_unique<FighterSkin>(std::move(definition), cost, locked, ParseSprite(node));
    case SkinType::Color: break;
  }
  return ParseColorSkin(node, std::move(definition));
}

std::unique_ptr<ColorSkin> SkinCatalogLoader::ParseColorSkin(const ConfigNode& node, Skin::Definition d) {
  node.ExpectOnly({"id", "type", "groups", "available", "ignorePrefs", "cost", "locked", "palette"});
  // The type may be left out, which matters for the neutral colour; a catalogue skin arrives here
  // with its type already read as Color.
  if (node.Has("type") && ParseType(node["type"]) != SkinType::Color) node["type"].Fail("expected a Color skin");
  int cost = node.Int("cost", 0);
  if (cost < 0) node["cost"].Fail("a price must not be negative");
  return std::make_unique<ColorSkin>(std::move(d), cost, node.Bool("locked", false), ParsePalette(node["palette"]));
}

Skin::Definition SkinCatalogLoader::ParseDefinition(const ConfigNode& node, SkinType type) {
  Skin::Definition d;
  d.Id = node["id"].String();
  if (d.Id.empty()) node["id"].Fail("empty skin id");
  if (node.Has("groups")) {
    d.Groups = node["groups"].Strings();
    // Runs while the node is at hand, so that a wrong group is reported on its own list item.
    CheckGroups(node["groups"], type);
  }
  d.IsAvailable = node.Bool("available", false);
  d.IsIgnorePrefs = node.Bool("ignorePrefs", false);
  return d;
}

SkinType SkinCatalogLoader::ParseType(const ConfigNode& node) {
  auto type = Quarnel::SkinSystem::ParseSkinType(node.String());
  if (!type) node.Fail(fmt::format("unknown skin type '{}' (Building, Fighter or Color)", node.String()));
  return *type;
}

// A skin in another kind's group would be handed out as that kind.
void SkinCatalogLoader::CheckGroups(const ConfigNode& groups, SkinType type) {
  // Only the three kind names are restricted. A Building skin listing "fighter" fails, while a
  // group such as "start_bot" matches no entry and is accepted for every kind.
  for (const auto& group : groups.Items())
    for (const auto& [name, kind] : KIND_GROUPS)
      if (group.String() == name && kind != type)
        group.Fail(fmt::format("group '{}' is for {} skins only", name, Quarnel::SkinSystem::SkinTypeName(kind)));
}

std::string SkinCatalogLoader::ParseSprite(const ConfigNode& node) {
  std::string sprite = node["sprite"].String();
  if (sprite.empty()) node["sprite"].Fail("empty sprite name");
  return sprite;
}

ColorPalette SkinCatalogLoader::ParsePalette(const ConfigNode& node) {
  node.ExpectOnly({"spawnerLevel0", "spawnerLevel1", "spawnerLevel2", "fighter", "towerLevel0", "towerLevel1",
                   "towerLevel2", "towerLevel3", "towerRadius"});
  ColorPalette p;
  p.SpawnerLevel0 = ParsePaletteEntry(node["spawnerLevel0"]);
  p.SpawnerLevel1 = ParsePaletteEntry(node["spawnerLevel1"]);
  p.SpawnerLevel2 = ParsePaletteEntry(node["spawnerLevel2"]);
  p.Fighter = ParsePaletteEntry(node["fighter"]);
  p.TowerLevel0 = ParsePaletteEntry(node["towerLevel0"]);
  p.TowerLevel1 = ParsePaletteEntry(node["towerLevel1"]);
  p.TowerLevel2 = ParsePaletteEntry(node["towerLevel2"]);
  p.TowerLevel3 = ParsePaletteEntry(node["towerLevel3"]);
  p.TowerRadius = ParsePaletteEntry(node["towerRadius"]);
  return p;
}

// "#RRGGBB[AA]", or {"color": "#RRGGBB[AA]", "material": "name"}.
Palette SkinCatalogLoader::ParsePaletteEntry(const ConfigNode& node) {
  Palette palette;
  // The short form sets the colour only and leaves the material fields at their defaults.
  if (node.Json().is_string()) {
    palette.Color = ParseColor(node);
    return palette;
  }
  node.ExpectOnly({"color", "material"});
  palette.Color = ParseColor(node["color"]);
  if (node.Has("material")) {
    palette.Material = node["material"].String();
    if (palette.Material.empty()) node["material"].Fail("empty material name");
    // Set only together with a non-empty name, so the flag never comes out of here without a
    // material to go with it.
    palette.UseMaterial = true;
  }
  return palette;
}

engine::Color SkinCatalogLoader::ParseColor(const ConfigNode& node) {
  std::string text = node.String();
  // Seven characters are '#' and three pairs, nine are '#' and four. This keeps the loop below
  // within the four channels.
  bool shaped = (text.size() == 7 || text.size() == 9) && text[0] == '#';
  // Alpha starts at 1, so "#RRGGBB" is fully opaque.
  float channels[4] = {0, 0, 0, 1};
  // Pair i starts at 1 + 2 * i: red at 1, green at 3, blue at 5 and alpha at 7, the last reached
  // only with nine characters. A pair that is not hex clears `shaped`, which ends the loop and
  // leads to the failure below.
  for (size_t i = 0; shaped && 1 + 2 * i < text.size(); ++i) {
    channels[i] = HexByte(text, 1 + 2 * i);
    shaped = channels[i] >= 0;
  }
  if (!shaped) node.Fail(fmt::format("'{}' is not a colour (#RRGGBB or #RRGGBBAA)", text));
  return {channels[0], channels[1], channels[2], channels[3]};
}

// One default per kind, each a skin of the catalogue.
std::vector<std::string> SkinCatalogLoader::ParseDefaults(const ConfigNode& node, const SkinCatalog& catalog) {
  std::vector<std::string> defaults;
  std::set<SkinType> kinds;
  for (const auto& item : node.Items()) {
    std::string id = item.String();
    auto it = std::find_if(catalog.Skins.begin(), catalog.Skins.end(), [&](const auto& s) { return s->Id() == id; });
    if (it == catalog.Skins.end()) item.Fail(fmt::format("default skin '{}' is not in the catalogue", id));
    // Rejecting a second default of a kind here means that the count after the loop can only be
    // wrong because a kind is missing.
    if (!kinds.insert((*it)->GetSkinType()).second)
      item.Fail(fmt::format("a second default {} skin", Quarnel::SkinSystem::SkinTypeName((*it)->GetSkinType())));
    defaults.push_back(id);
  }
  if (kinds.size() != 3) node.Fail("needs one default skin of each kind: Building, Fighter and Color");
  return defaults;
}

void SkinCatalogLoader::WarnOnFewColors(const SkinCatalog& catalog, const std::string& fileName) {
  // Counts by group and not by type, because bots draw their colours from the group. CheckGroups
  // has already kept other kinds out of "color", so these are all colour skins.
  auto colors = std::count_if(catalog.Skins.begin(), catalog.Skins.end(), [](const auto& skin) {
    const auto& groups = skin->Groups();
    return std::find(groups.begin(), groups.end(), "color") != groups.end();
  });
  if (colors < MIN_SIDE_COLORS)
    engine::Log::Warning(SOURCE, fmt::format("{}: only {} skins in group 'color'; some bots will have no colour",
                                             fileName, colors));
}
