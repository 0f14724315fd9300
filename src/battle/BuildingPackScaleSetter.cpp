/*
 * Overwrites the local scale of each Building found under this object with one uniform value.
 */
#include "battle/BuildingPackScaleSetter.h"

#include "battle/Building.h"
#include "engine/GameObject.h"

void BuildingPackScaleSetter::SetScale() {
  for (const auto& building : gameObject().GetComponentsInChildren<Building>(true))
    building->transform().SetLocalScale({_scale, _scale, _scale});
}
