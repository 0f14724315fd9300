/*
 * Supplies skin definitions for tests, built anew on each call so that no test shares objects with
 * another. The default ids must name entries of the list, and each is the first of its kind, free
 * and available from the start.
 */
#pragma once
// A small catalogue: two looks of each kind plus colours, in store order.
#include <memory>
#include <string>
#include <vector>

#include "skins/BuildingSkin.h"
#include "skins/ColorSkin.h"
#include "skins/FighterSkin.h"

namespace testcatalog {

using Quarnel::SkinSystem::Skin;

inline Skin::Definition Def(std::string id, std::vector<std::string> groups, bool available = false,
                            bool ignorePrefs = false) {
  return {std::move(id), std::move(groups), available, ignorePrefs};
}

// The owning pointers can't be copied out of an initializer list, so they are pushed one at a
// time. "green" is available although it has a price and is not a default, which separates those
// two ideas.
inline std::vector<std::unique_ptr<Skin>> Skins() {
  std::vector<std::unique_ptr<Skin>> skins;
  skins.push_back(std::make_unique<BuildingSkin>(Def("keep", {"building"}, true), 0, false, "building/keep"));
  skins.push_back(std::make_unique<BuildingSkin>(Def("hut", {"building", "store", "fillbox"}), 900, false, "building/hut"));
  skins.push_back(std::make_unique<FighterSkin>(Def("round", {"fighter"}, true), 0, false, "fighter/round"));
  skins.push_back(std::make_unique<FighterSkin>(Def("star", {"fighter", "store"}), 500, false, "fighter/star"));
  skins.push_back(std::make_unique<ColorSkin>(Def("blue", {"color"}, true), 0, false, ColorPalette{}));
  skins.push_back(std::make_unique<ColorSkin>(Def("red", {"color", "store", "fillbox"}), 300, false, ColorPalette{}));
  skins.push_back(std::make_unique<ColorSkin>(Def("green", {"color", "store"}, true), 300, false, ColorPalette{}));
  return skins;
}

inline std::vector<std::string> Defaults() { return {"keep", "round", "blue"}; }

}  // namespace testcatalog
