#pragma once
// A skin of the game: a price in soft currency, and a locked flag on top of
// ownership (owned, but still to be unlocked by watching an advertisement), kept
// as "Skin__locked_" + id.
#include "skins/Skin.h"

class TarvoSkin : public Quarnel::SkinSystem::Skin {
 public:
  static constexpr const char* LOCKED_PREFIX = "Skin__locked_";

  TarvoSkin(Definition definition, int cost, bool isLocked)
      : Skin(std::move(definition)), _cost(cost), _isLocked(isLocked) {}

  int Cost() const { return _cost; }
  bool IsLocked() const { return _isLocked; }
  void SetLocked(bool isLocked);
  void LoadTarvoInfo();
  void LoadExtraInfo() override { LoadTarvoInfo(); }

 private:
  void SaveTarvoInfo();
  std::string LockedKey() const { return LOCKED_PREFIX + Id(); }

  int _cost = 0;
  bool _isLocked = false;
};
