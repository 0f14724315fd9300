/*
 * Forwards a click on the object's button to the dispatcher's GoToNode, with the node name read
 * from the template.
 */
#include "ui/UIGoToNodeButton.h"

#include "engine/Container.h"
#include "engine/EventUIDispatcher.h"
#include "engine/GameObject.h"
#include "engine/TemplateFieldReader.h"
#include "engine/UIButton.h"

void UIGoToNodeButton::Inject(engine::Container& container) { _dispatcher = container.Resolve<EventUIDispatcher>(); }

void UIGoToNodeButton::ReadFields(engine::TemplateFieldReader& reader) {
  reader.Field("_node", _node).Check("_node", !_node.empty(), "names the screen to go to");
}

// With no UIButton on the object nothing is subscribed, and Click runs only when called directly.
void UIGoToNodeButton::Awake() {
  engine::Ref<UIGoToNodeButton> self(this);
  if (auto button = GetComponent<engine::UIButton>())
    _click = button->OnClick.Subscribe([self] {
      if (self) self->Click();
    });
}

void UIGoToNodeButton::Click() {
  if (_dispatcher) _dispatcher->GoToNode(_node);
}
