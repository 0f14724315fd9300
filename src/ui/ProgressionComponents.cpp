#include "ui/ProgressionComponents.h"

#include "engine/ComponentRegistry.h"
#include "ui/DigitUIElementAnimation.h"
#include "ui/UIFillbox.h"
#include "ui/UIFillboxView.h"
#include "ui/UIImageFiller.h"
#include "ui/UILose.h"
#include "ui/UIWin.h"
#include "ui/Section.h"
#include "ui/UIOfflineEarning.h"
#include "ui/UICurrencyUpdater.h"
#include "ui/UIUpgradeElement.h"
#include "ui/UIUpgradeElementsController.h"

void RegisterProgressionComponents(engine::ComponentRegistry& registry) {
  registry.Register<DigitUIElementAnimation>("DigitUIElementAnimation");
  registry.Register<UIImageFiller>("UIImageFiller");
  registry.Register<UIFillbox>("UIFillbox");
  registry.Register<UIFillboxView>("UIFillboxView");
  registry.Register<UIWin>("UIWin");
  registry.Register<UILose>("UILose");
  registry.Register<Section>("Section");
  registry.Register<UIOfflineEarning>("UIOfflineEarning");
  registry.Register<UICurrencyUpdater>("UICurrencyUpdater");
  registry.Register<UIUpgradeElement>("UIUpgradeElement");
  registry.Register<UIUpgradeElementsController>("UIUpgradeElementsController");
}
