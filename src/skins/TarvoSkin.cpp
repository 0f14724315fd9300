#include "skins/TarvoSkin.h"

void TarvoSkin::SetLocked(bool isLocked) {
  _isLocked = isLocked;
  SaveTarvoInfo();
}

// Written even for a skin that ignores the store, as its ownership is.
void TarvoSkin::SaveTarvoInfo() {
  if (auto* prefs = Store()) prefs->SetInt(LockedKey(), _isLocked ? 1 : 0);
}

// Nothing stored reads as unlocked, whatever the asset says.
void TarvoSkin::LoadTarvoInfo() {
  if (IsIgnorePrefs()) return;
  auto* prefs = Store();
  if (!prefs) return;
  _isLocked = prefs->GetInt(LockedKey(), 0) == 1;
}
