/*
 * Turns a skin into what an icon needs, a sprite with a tint and a short caption, choosing by the
 * skin's concrete type.
 */
#include "ui/UISkinIcon.h"

#include "skins/BuildingSkin.h"
#include "skins/FighterSkin.h"

#include <cctype>

void UISkinIcon::Apply(engine::UIImage& image, const Quarnel::SkinSystem::Skin& skin, const ColorSkin* color) {
  // Reset first, so a reused image doesn't keep an old tint when no colour is given.
  image.color = engine::Color::White();
  if (auto* building = dynamic_cast<const BuildingSkin*>(&skin)) {
    image.sprite = building->SpawnerLevel0Skin();
    if (color) image.color = color->Palette().SpawnerLevel0.Color;
  } else if (auto* fighter = dynamic_cast<const FighterSkin*>(&skin)) {
    image.sprite = fighter->Skin();
    if (color) image.color = color->Palette().Fighter.Color;
  } else if (auto* own = dynamic_cast<const ColorSkin*>(&skin)) {
    image.sprite = "ui/circle";
    image.color = own->Palette().SpawnerLevel0.Color;
  }
}

// "building_castle" -> "CASTLE": the id without its kind, in capitals.
std::string UISkinIcon::Caption(const Quarnel::SkinSystem::Skin& skin) {
  std::string id = skin.Id();
  // Only the first underscore cuts: "building_old_castle" gives "OLD_CASTLE", and an id without
  // one is kept whole.
  auto cut = id.find('_');
  std::string name = cut == std::string::npos ? id : id.substr(cut + 1);
  for (auto& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return name;
}
