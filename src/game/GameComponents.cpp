/*
 * Fills one registry with component types, through the subsystems' own registration functions and
 * through single entries. GameWorld calls it before it creates the asset loader over the same
 * registry, and so before it reads a template.
 */
#include "game/GameComponents.h"

#include "battle/BattleComponents.h"
#include "debugtool/DebugToolComponents.h"
#include "engine/ComponentRegistry.h"
#include "engine/EngineComponents.h"
#include "engine/UIComponents.h"
#include "grid/GridComponents.h"
#include "input/InputComponents.h"
#include "match/MatchComponents.h"
#include "skins/BuildingSkinSetter.h"
#include "skins/FighterSkinSetter.h"
#include "skins/OwnerIndicator.h"
#include "ui/HudComponents.h"
#include "ui/ProgressionComponents.h"
#include "ui/RecieveFillboxButton.h"
#include "ui/UIEventButton.h"
#include "ui/UIShowViewButton.h"
#include "services/ServiceComponents.h"
#include "ui/UIFirstLevelHandler.h"
#include "ui/UILevel.h"
#include "ui/UILevelNumSetter.h"
#include "ui/UILevelTitle.h"

// A new component type that templates should name needs an entry here or in one of the functions
// called here. GameWorld::CatalogueSize skips this call and reads the level settings with an empty
// registry.
void RegisterAllComponents(engine::ComponentRegistry& registry) {
  engine::RegisterEngineComponents(registry);
  engine::RegisterUIComponents(registry);
  RegisterBattleComponents(registry);
  RegisterMatchComponents(registry);
  RegisterInputComponents(registry);
  RegisterGridComponents(registry);
  // The key is a string written by hand, so renaming the class does not change it.
  registry.Register<BuildingSkinSetter>("BuildingSkinSetter");
  registry.Register<FighterSkinSetter>("FighterSkinSetter");
  registry.Register<OwnerIndicator>("OwnerIndicator");
  RegisterHudComponents(registry);
  RegisterProgressionComponents(registry);
  registry.Register<UIFirstLevelHandler>("UIFirstLevelHandler");
  registry.Register<RecieveFillboxButton>("RecieveFillboxButton");
  registry.Register<UILevel>("UILevel");
  registry.Register<UILevelNumSetter>("UILevelNumSetter");
  registry.Register<UILevelTitle>("UILevelTitle");
  registry.Register<UIEventButton>("UIEventButton");
  registry.Register<UIShowViewButton>("UIShowViewButton");
  RegisterServiceComponents(registry);
  RegisterDebugToolComponents(registry);
}
