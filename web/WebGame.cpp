/*
 * Lets the page's debug hook reach into the running world, by raising UI events and by turning
 * world points and labelled buttons into screen positions.
 */
#include "WebGame.h"

#include "engine/Camera.h"
#include "engine/EventUIDispatcher.h"
#include "engine/UICanvas.h"
#include "engine/UIElementList.h"
#include "engine/UIText.h"

// `_report` is built from `_world`, so `_world` must stay declared before it in the class.
WebGame::WebGame(GameWorldOptions options, QueuedAudioOutput* sound)
    : _world(std::move(options)), _report(_world), _sound(sound) {}

void WebGame::Raise(const std::string& event) {
  if (auto dispatcher = _world.GetContainer().Resolve<EventUIDispatcher>()) dispatcher->Raise(event);
}

engine::Vec2 WebGame::WorldToScreen(engine::Vec2 world) {
  auto camera = GetScene().FindObjectOfType<engine::Camera>();
  return camera ? camera->WorldToScreenPoint({world.x, world.y, 0}) : engine::Vec2{};
}

// The first match wins, and `out` is left unwritten when false is returned.
bool WebGame::TextButtonRect(const std::string& text, float out[4]) {
  auto elements = engine::CollectUIElements(GetScene());
  for (const auto& element : elements) {
    auto label = element.object ? element.object->GetComponent<engine::UIText>() : nullptr;
    if (!label || label->text != text || !element.canvas) continue;
    // The label's own rectangle is the fallback when its parent is not among the collected
    // elements.
    const engine::UIElement* button = &element;
    for (const auto& other : elements)
      if (element.object->transform().parent() && other.object &&
          &other.object->transform() == element.object->transform().parent())
        button = &other;
    const auto& r = button->displayRect;
    // Canvas y grows upwards, so the top edge is yMax; sizes need only the scale.
    engine::Vec2 topLeft = button->canvas->CanvasToScreen({r.x, r.yMax()});
    float scale = button->canvas->ScaleFactor();
    out[0] = topLeft.x;
    out[1] = topLeft.y;
    out[2] = r.width * scale;
    out[3] = r.height * scale;
    return true;
  }
  return false;
}
