/*
 * Launch connects the pieces and must run before the other helpers, which go through the pointers
 * it sets. A test then adjusts the progress, selects skins, makes a seeded assignment and reads
 * back who wears what. Results are returned as ids, so they can be compared by value and outlive
 * the catalogue they came from.
 */
#pragma once
// A scene with the skin catalogue and the skin manager, and a progress the test sets.
// The catalogue: three building and three fighter looks, ten colours with their own
// palettes ("c3" and "c7" in the group "start_bot"), defaults keep / round / c0.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Container.h"
#include "engine/GameObject.h"
#include "engine/MemoryPrefs.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "skins/BuildingSkin.h"
#include "skins/ColorSkin.h"
#include "skins/FighterSkin.h"
#include "skins/ISkinProgress.h"
#include "skins/SkinManager.h"
#include "skins/SkinSystem.h"

namespace sidelooks {

using Quarnel::SkinSystem::Skin;
using Definitions = std::vector<std::unique_ptr<Skin>>;

constexpr int COLOR_COUNT = 10;
// The player's side, First, and Neutral are left out.
constexpr PlayerType BOTS[] = {PlayerType::Second, PlayerType::Third,   PlayerType::Fourth, PlayerType::Fifth,
                               PlayerType::Sixth,  PlayerType::Seventh, PlayerType::Eighth};

// The fields are public so that a test can change them at any time, also after Launch; the next
// assignment sees the new values.
class FakeProgress : public ISkinProgress {
 public:
  int absoluteLevelNum = 1;
  int currentStage = 0;
  int levelNum = 0;
  int AbsoluteLevelNum() const override { return absoluteLevelNum; }
  int CurrentStage() const override { return currentStage; }
  int LevelNum() const override { return levelNum; }
};

// Main colour (r = index / 10) and a darker sprite tint, told apart by their red.
inline ColorPalette PaletteOf(int index) {
  // Index 3 gives red 0.3 in both colours, so a failed comparison shows which palette was used. Up
  // to index 10 the red stays within 0 to 1. The other palette entries keep their defaults.
  ColorPalette palette;
  float red = static_cast<float>(index) / 10;
  palette.SpawnerLevel0.Color = {red, 0.8f, 0.6f, 1};
  palette.SpawnerLevel2.Color = {red, 0.4f, 0.3f, 1};
  return palette;
}

inline std::string ColorId(int index) { return "c" + std::to_string(index); }

// c0 carries the same default flag as keep and round, matching the default ids that Launch passes
// on.
inline std::unique_ptr<ColorSkin> MakeColor(int index) {
  std::vector<std::string> groups{"color"};
  if (index == 3 || index == 7) groups.push_back("start_bot");
  return std::make_unique<ColorSkin>(Skin::Definition{ColorId(index), groups, index == 0, false}, 100, false,
                                     PaletteOf(index));
}

// A smaller count also thins out the start group: c3 needs at least four colours and c7 at least
// eight.
inline Definitions Catalogue(int colors = COLOR_COUNT) {
  Definitions skins;
  skins.push_back(std::make_unique<BuildingSkin>(Skin::Definition{"keep", {"building"}, true}, 0, false, "b/keep"));
  skins.push_back(std::make_unique<BuildingSkin>(Skin::Definition{"hut", {"building", "store"}}, 9, false, "b/hut"));
  skins.push_back(std::make_unique<BuildingSkin>(Skin::Definition{"castle", {"building"}}, 9, false, "b/castle"));
  skins.push_back(std::make_unique<FighterSkin>(Skin::Definition{"round", {"fighter"}, true}, 0, false, "f/round"));
  skins.push_back(std::make_unique<FighterSkin>(Skin::Definition{"star", {"fighter"}}, 9, false, "f/star"));
  skins.push_back(std::make_unique<FighterSkin>(Skin::Definition{"arrow", {"fighter"}}, 9, false, "f/arrow"));
  for (int i = 0; i < colors; ++i) skins.push_back(MakeColor(i));
  return skins;
}

// It belongs to no group and is not in the catalogue; Launch hands it to the manager separately.
inline std::unique_ptr<ColorSkin> NeutralColor() {
  ColorPalette palette;
  palette.SpawnerLevel0.Color = {0.75f, 0.75f, 0.75f, 1};
  palette.SpawnerLevel2.Color = {0.5f, 0.5f, 0.5f, 1};
  return std::make_unique<ColorSkin>(Skin::Definition{"neutral", {}}, 0, false, palette);
}

// Ids of a setting, "-" for an empty reference.
struct LookIds {
  std::string building, fighter, color;
  bool operator==(const LookIds&) const = default;
};

// Lets a failed comparison print a look as, for example, keep/round/c0. It has to stay in the
// namespace of LookIds for the test library to find it.
inline std::ostream& operator<<(std::ostream& out, const LookIds& ids) {
  return out << ids.building << "/" << ids.fighter << "/" << ids.color;
}

class SideLooksFixture : public testing::Test {
 protected:
  // The catalogue and the manager; the scene injects and wakes it.
  void Launch(Definitions skins = Catalogue(), std::vector<std::string> defaults = {"keep", "round", "c0"},
              const ColorSkin& neutral = *NeutralColor()) {
    // The skin system is built on this member, so the catalogue is moved in first. A second Launch
    // frees the previous catalogue here, which is why the earlier manager must already be gone.
    definitions = std::move(skins);
    skinSystem = std::make_unique<Quarnel::SkinSystem::SkinSystem>(prefs, definitions, std::move(defaults));
    container.Bind<Quarnel::SkinSystem::SkinSystem>(*skinSystem);
    container.Bind<ISkinProgress>(progress);
    auto object = std::make_unique<engine::GameObject>("Skins");
    SkinManager& created = object->AddComponent<SkinManager>();
    // The neutral colour is set before the scene adopts the object, so the manager has it when it
    // wakes.
    created.SetNeutralColor(neutral);
    created.BindTo(container);
    scene.Adopt(std::move(object), nullptr, &container);
    manager = &created;
  }

  // The id must exist in the catalogue, since the lookup result is dereferenced. Sides keep their
  // looks until the next SelectSkins.
  void Select(const std::string& id) { skinSystem->SelectSkin(*skinSystem->GetSkinById(id)); }

  // Seeding right before the assignment makes it independent of random numbers drawn earlier in
  // the test.
  void SelectSeeded(uint64_t seed) {
    scene.random().InitState(seed);
    manager->SelectSkins();
  }

  // A side without an assignment has null references, which become "-" instead of being
  // dereferenced.
  LookIds Looks(PlayerType side) const {
    SkinManager::SkinSetting setting = manager->GetSkinByPlayer(side);
    auto id = [](const Skin* skin) { return skin ? skin->Id() : std::string("-"); };
    return {id(setting.Building), id(setting.Fighter), id(setting.Color)};
  }

  // The colours of the player and every bot, for one assignment.
  std::vector<std::string> SideColors() const {
    // The player is at index 0 and the bots follow in the order of BOTS, so index 1 is Second.
    std::vector<std::string> colors{Looks(PlayerType::First).color};
    for (PlayerType bot : BOTS) colors.push_back(Looks(bot).color);
    return colors;
  }

  // Entries follow ALL_PLAYER_TYPES, so two results can be compared position by position.
  std::vector<LookIds> AllLooks() const {
    std::vector<LookIds> looks;
    for (PlayerType side : ALL_PLAYER_TYPES) looks.push_back(Looks(side));
    return looks;
  }

  // Declaration order matters: the skin system is built on the prefs and the definitions, so both
  // are declared before it and destroyed after it.
  engine::MemoryPrefs prefs;
  FakeProgress progress;
  engine::Container container;
  Definitions definitions;
  std::unique_ptr<Quarnel::SkinSystem::SkinSystem> skinSystem;
  engine::Scene scene;  // goes before the catalogue it points into
  SkinManager* manager = nullptr;
};

}  // namespace sidelooks
