/*
 * Fills the caller's registry with the component types of these screens, pairing each C++ type
 * with a name. Every call is independent: none uses the result of another, and nothing is kept
 * here after the function returns.
 */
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
#include "ui/SimpleNotifierPendulum.h"
#include "ui/TweenUIElementAnimation.h"
#include "ui/UICountryPreviewer.h"
#include "ui/UIGoToNodeButton.h"
#include "ui/UIImageBar.h"
#include "ui/UIPageButton.h"
#include "ui/UIPreviewer.h"
#include "ui/UIStore.h"
#include "ui/UIStoreButton.h"
#include "ui/UIStoreElement.h"

// Each name is a string literal that here equals the class name, but nothing ties the two
// together. Renaming a class leaves its registered name as it was, and changing a literal changes
// the name that templates have to use. A new component needs both its header above, because
// Register takes the type as a template argument, and a line of its own here.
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
  registry.Register<SimpleNotifierPendulum>("SimpleNotifierPendulum");
  registry.Register<TweenUIElementAnimation>("TweenUIElementAnimation");
  registry.Register<UIImageBar>("UIImageBar");
  registry.Register<UIStore>("UIStore");
  registry.Register<UIStoreElement>("UIStoreElement");
  registry.Register<UIPageButton>("UIPageButton");
  registry.Register<UIStoreButton>("UIStoreButton");
  registry.Register<UIPreviewer>("UIPreviewer");
  registry.Register<UICountryPreviewer>("UICountryPreviewer");
  registry.Register<UIGoToNodeButton>("UIGoToNodeButton");
}
