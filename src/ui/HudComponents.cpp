#include "ui/HudComponents.h"

#include "engine/ComponentRegistry.h"
#include "ui/MatchPause.h"
#include "ui/UIBreakCost.h"
#include "ui/UIButtonLeaf.h"
#include "ui/UICountdown.h"
#include "ui/UIPlayerUnitsFiller.h"
#include "ui/UIPlayersLeftBalance.h"
#include "ui/UIProgressBar.h"
#include "ui/UIRaitingAmountSetter.h"
#include "ui/UIStarsAnimation.h"
#include "ui/UIWaitForPlayersTextAnimation.h"

void RegisterHudComponents(engine::ComponentRegistry& registry) {
  registry.Register<UIProgressBar>("UIProgressBar");
  registry.Register<UIPlayerUnitsFiller>("UIPlayerUnitsFiller");
  registry.Register<UIPlayersLeftBalance>("UIPlayersLeftBalance");
  registry.Register<UICountdown>("UICountdown");
  registry.Register<UIWaitForPlayersTextAnimation>("UIWaitForPlayersTextAnimation");
  // The rating amount comes from the economy settings, which the assembly hands over.
  registry.Register<UIRaitingAmountSetter>("UIRaitingAmountSetter");
  registry.Register<UIStarsAnimation>("UIStarsAnimation");
  registry.Register<UIButtonLeaf>("UIButtonLeaf");
  registry.Register<MatchPause>("MatchPause");
  // The rating a break costs comes from the economy settings too.
  registry.Register<UIBreakCost>("UIBreakCost");
}
