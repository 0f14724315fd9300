/*
 * Ties template names to UI component types. The Register calls name the component classes as
 * template arguments, which is why their headers are included here while the function's own header
 * needs none of them. A new component needs its include and a line below.
 */
#include "engine/UIComponents.h"

#include "engine/ComponentRegistry.h"
#include "engine/ParticleBurst.h"
#include "engine/TemplateFieldReader.h"
#include "engine/UIButton.h"
#include "engine/UICanvas.h"
#include "engine/UICanvasGroup.h"
#include "engine/UIDropdown.h"
#include "engine/UIEventSystem.h"
#include "engine/UIHorizontalLayoutGroup.h"
#include "engine/UIImage.h"
#include "engine/UIPointerArea.h"
#include "engine/UILayoutElement.h"
#include "engine/UIRectMask.h"
#include "engine/UIRectTransform.h"
#include "engine/UIScreenGraph.h"
#include "engine/UIScrollRect.h"
#include "engine/UISlider.h"
#include "engine/UIText.h"
#include "engine/UIToggle.h"
#include "engine/UIView.h"

namespace engine {

// The string is what templates refer to, so it has to stay as it is when a class is renamed, or
// existing templates no longer match.
void RegisterUIComponents(ComponentRegistry& registry) {
  registry.Register<RectTransform>("RectTransform");
  registry.Register<Canvas>("Canvas");
  registry.Register<CanvasGroup>("CanvasGroup");
  registry.Register<UIImage>("UIImage");
  registry.Register<UIText>("UIText");
  registry.Register<UIButton>("UIButton");
  registry.Register<UIToggle>("UIToggle");
  registry.Register<UISlider>("UISlider");
  registry.Register<LayoutElement>("LayoutElement");
  registry.Register<HorizontalLayoutGroup>("HorizontalLayoutGroup");
  registry.Register<UIView>("UIView");
  registry.Register<RectMask>("RectMask");
  registry.Register<UIScrollRect>("UIScrollRect");
  registry.Register<UIDropdown>("UIDropdown");
  registry.Register<UIPointerArea>("UIPointerArea");
  registry.Register<ScreenGraph>("ScreenGraph");
  registry.Register<UIEventSystem>("UIEventSystem");
  registry.Register<ParticleBurst>("ParticleBurst");
}

}  // namespace engine
