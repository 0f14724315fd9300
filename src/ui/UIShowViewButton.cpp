/*
 * Ties a click on its own object's button to showing or hiding the view set in the template.
 */
#include "ui/UIShowViewButton.h"

#include "engine/GameObject.h"
#include "engine/TemplateFieldReader.h"
#include "engine/UIButton.h"

void UIShowViewButton::ReadFields(engine::TemplateFieldReader& reader) {
  reader.Field("_view", _view).Field("_show", _show);
}

void UIShowViewButton::Awake() {
  // The handler holds a reference and checks it, so a late click does nothing.
  engine::Ref<UIShowViewButton> self(this);
  if (auto button = GetComponent<engine::UIButton>())
    _click = button->OnClick.Subscribe([self] {
      if (self) self->Click();
    });
}

void UIShowViewButton::Click() {
  if (!_view) return;
  if (_show) _view->Show();
  else _view->Hide();
}
