#pragma once
// Template names of the UI components ("RectTransform", "Canvas", "CanvasGroup",
// "UIImage", "UIText", "UIButton", "UIToggle", "UISlider", "LayoutElement",
// "HorizontalLayoutGroup", "UIView", "ScreenGraph", "UIEventSystem", "ParticleBurst"),
// for the game assembly's component registry.
namespace engine {

class ComponentRegistry;

void RegisterUIComponents(ComponentRegistry& registry);

}  // namespace engine
