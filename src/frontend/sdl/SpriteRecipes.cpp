/*
 * Gathers the recipe groups into one list and maps alternative sprite names to the names used
 * there. Both the list and the lookup serve SpriteLibrary, which indexes recipes by their own name
 * and resolves each requested name first.
 */
#include <map>

#include "frontend/sdl/SpriteRecipe.h"

namespace frontend {

std::vector<SpriteRecipe> AllSpriteRecipes() {
  std::vector<SpriteRecipe> all;
  // Elements of a braced list are const, so `part` is a copy by value; that copy is what the
  // recipes are moved out of.
  for (auto part : {BuildingRecipes(), FighterRecipes(), BattleRecipes(), UiRecipes()})
    for (auto& recipe : part) all.push_back(std::move(recipe));
  return all;
}

std::string ResolveSpriteAlias(const std::string& name) {
  // Looked up once, not in a chain, so the right-hand side has to be a recipe's own name, not
  // another alias.
  static const std::map<std::string, std::string> ALIASES = {
      {"white", "ui/white"},       {"square", "ui/white"},        {"ui/square", "ui/white"},
      {"disc", "circle"},          {"ui/circle", "circle"},       {"button", "ui/button"},
      {"panel", "ui/panel"},       {"bar", "ui/bar"},             {"star", "ui/star"},
      {"gift", "ui/gift"},         {"check", "ui/check"},         {"lock", "ui/lock"},
      {"selection", "ring"},       {"ring/selection", "ring"},    {"aim_ring", "ring/aim"},
      {"ring_aim", "ring/aim"},    {"tower", "tower/gun"},        {"tower_radius", "tower/radius"},
      {"ui/hand", "hand"},         {"tutorial/hand", "hand"},     {"ui/coin", "coin"},
      {"icon/coin", "coin"},       {"growth/plus", "plus"},       {"growth/pause", "pause"},
      {"building_back", "building/back"},
  };
  auto it = ALIASES.find(name);
  return it == ALIASES.end() ? name : it->second;
}

}  // namespace frontend
