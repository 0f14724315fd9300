/*
 * Links one store tab to the UIStore above it in the hierarchy. A tap only asks that store to open
 * _pageIndex; tint, growth and alert change when Select and UpdateAlert are called, so the click
 * handler itself does not mark the tab as chosen.
 */
#include "ui/UIPageButton.h"

#include "engine/GameObject.h"
#include "engine/TemplateFieldReader.h"
#include "engine/UIButton.h"
#include "ui/UIButtonLeaf.h"
#include "ui/UIStore.h"

UIPageButton::UIPageButton(const UIPageButton& other)
    : ComponentT(other),
      _selectedColor(other._selectedColor),
      _notSelectedColor(other._notSelectedColor),
      _alert(other._alert),
      _pageIndex(other._pageIndex),
      _image(other._image) {
  SetHooks(0);
}

// _store is neither copied nor remapped, because Awake looks up the clone's own parent store.
void UIPageButton::RemapRefs(const engine::CloneMap& map) {
  map.RemapInPlace(_alert);
  map.RemapInPlace(_image);
}

void UIPageButton::ReadFields(engine::TemplateFieldReader& reader) {
  reader.Field("_selectedColor", _selectedColor)
      .Field("_notSelectedColor", _notSelectedColor)
      .Field("_alert", _alert)
      .FieldInRange("_pageIndex", _pageIndex, 0, 64)
      .Field("_image", _image);
}

void UIPageButton::Awake() {
  _store = gameObject().GetComponentInParent<UIStore>();
  // An image set in the template wins over the one on this object.
  if (!_image) _image = GetComponent<engine::UIImage>();
  auto button = GetComponent<engine::UIButton>();
  // The store and image are set by now, so a tab without a button can still be tinted through
  // Select.
  if (!button) return;
  engine::Ref<UIPageButton> self(this);
  _click = button->OnClick.Subscribe([self] {
    if (self) self->OnButtonClick();
  });
}

void UIPageButton::Select(bool isSelect) {
  if (_image) _image->color = isSelect ? _selectedColor : _notSelectedColor;
  // A tab that grows while its page is shown, where the screen gives it one.
  if (auto leaf = GetComponent<UIButtonLeaf>()) {
    if (isSelect) leaf->Select();
    else leaf->Deselect();
  }
}

void UIPageButton::UpdateAlert(bool isEnabled) {
  if (_alert) _alert->SetActive(isEnabled);
}

void UIPageButton::OnButtonClick() {
  if (_store) _store->OpenPage(_pageIndex, false);
}
