#include "game/GameComponents.h"

#include "battle/BattleComponents.h"
#include "engine/ComponentRegistry.h"
#include "engine/EngineComponents.h"
#include "engine/UIComponents.h"
#include "input/InputComponents.h"
#include "match/MatchComponents.h"
#include "skins/BuildingSkinSetter.h"
#include "skins/FighterSkinSetter.h"

void RegisterAllComponents(engine::ComponentRegistry& registry) {
  engine::RegisterEngineComponents(registry);
  engine::RegisterUIComponents(registry);
  RegisterBattleComponents(registry);
  RegisterMatchComponents(registry);
  RegisterInputComponents(registry);
  registry.Register<BuildingSkinSetter>("BuildingSkinSetter");
  registry.Register<FighterSkinSetter>("FighterSkinSetter");
}
