#pragma once
// The bot debugger's side colours, read from the skins each side wears this level.
#include "bot/ISidePalette.h"
#include "engine/Ref.h"

class SkinManager;

class SkinSidePalette : public Quarnel::Bot::V3::ISidePalette {
 public:
  explicit SkinSidePalette(SkinManager& skins);
  engine::Color SideColor(PlayerType side) const override;

 private:
  engine::Ref<SkinManager> _skins;
};
