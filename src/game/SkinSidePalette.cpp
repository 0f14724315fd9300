/*
 * Gives a side the fighter colour of its colour skin, or the level 0 spawner colour when fighters
 * use a material; white without a manager or colour skin.
 */
#include "game/SkinSidePalette.h"

#include "skins/SkinManager.h"

SkinSidePalette::SkinSidePalette(SkinManager& skins) : _skins(&skins) {}

engine::Color SkinSidePalette::SideColor(PlayerType side) const {
  if (!_skins) return engine::Color::White();
  SkinManager::SkinSetting setting = _skins->GetSkinByPlayer(side);
  if (!setting.Color) return engine::Color::White();
  const Palette& fighter = setting.Color->Palette().Fighter;
  return fighter.UseMaterial ? setting.Color->Palette().SpawnerLevel0.Color : fighter.Color;
}
