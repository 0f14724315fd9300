/*
 * Passes level loading's request on to the manager that owns it.
 */
#include "skins/SkinManagerSelector.h"

#include "skins/SkinManager.h"

void SkinManagerSelector::SelectSkins() { _manager.SelectSkins(); }
