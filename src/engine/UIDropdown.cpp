/*
 * Keeps the options and the chosen index, and builds the open list as ordinary scene objects each
 * time it is shown. Show() places the list and has AddItem() make one button per option; a click
 * on one goes through Hide() and SetValue(), which updates the caption and notifies. The ref to
 * the list object doubles as the open or closed state.
 */
#include "engine/UIDropdown.h"

#include <algorithm>

#include "engine/Scene.h"
#include "engine/TemplateFieldReader.h"
#include "engine/UIButton.h"
#include "engine/UICanvas.h"
#include "engine/UIElementList.h"
#include "engine/UIImage.h"
#include "engine/UIRectTransform.h"

namespace engine {

namespace {

const Color LIST_BACK{0.08f, 0.09f, 0.12f, 0.97f};
const Color ITEM{0.22f, 0.25f, 0.32f, 1};
const Color ITEM_CHOSEN{0.36f, 0.45f, 0.62f, 1};

// Where the drop-down is drawn, in its canvas' units.
UIRect DisplayRectOf(const Scene& scene, const GameObject& object) {
  // Walks the elements of all canvases; an object not among them, such as an inactive one, gets a
  // default rect.
  for (const auto& e : CollectUIElements(scene))
    if (e.object.Get() == &object) return e.displayRect;
  return {};
}

}  // namespace

// The open list, the item subscriptions and OnValueChanged are left out, so a copy starts closed
// and without the original's listeners. A new field has to be added here, or copies get its
// default.
UIDropdown::UIDropdown(const UIDropdown& other)
    : ComponentT(other),
      captionText(other.captionText),
      itemHeight(other.itemHeight),
      fontSize(other.fontSize),
      _options(other._options),
      _value(other._value) {}

void UIDropdown::ClearOptions() {
  _options.clear();
  _value = 0;
  RefreshCaption();
}

void UIDropdown::AddOptions(const std::vector<std::string>& options) {
  _options.insert(_options.end(), options.begin(), options.end());
  RefreshCaption();
}

void UIDropdown::SetValue(int value, bool notify) {
  // With no options the range is 0 to 0; with three, a value of 7 becomes 2.
  int last = std::max(0, static_cast<int>(_options.size()) - 1);
  int clamped = std::clamp(value, 0, last);
  bool changed = clamped != _value;
  _value = clamped;
  RefreshCaption();
  if (changed && notify) OnValueChanged.Invoke(_value);
}

void UIDropdown::RefreshCaption() {
  if (!captionText) return;
  captionText->text = _value < static_cast<int>(_options.size()) ? _options[static_cast<size_t>(_value)] : "";
}

void UIDropdown::OnPointerClick(Vec2) {
  if (!IsInteractable()) return;
  if (IsExpanded()) Hide();
  else Show();
}

// The list goes last under the canvas so nothing drawn after the drop-down covers it.
void UIDropdown::Show() {
  auto canvas = gameObject().GetComponentInParent<Canvas>();
  if (IsExpanded() || !canvas || !scene() || _options.empty()) return;
  UIRect own = DisplayRectOf(*scene(), gameObject());
  GameObject& list = canvas->gameObject().CreateChild("Dropdown List");
  auto& rect = list.AddComponent<RectTransform>();
  float height = itemHeight * static_cast<float>(_options.size());
  // The list hangs from the drop-down's bottom edge. Five options of 64 need 320 units, so with
  // that edge at 200 the top moves up to 320 and the list ends at the canvas bottom.
  float top = std::max(own.y, height);  // keep the list on the canvas
  rect.anchorMin = rect.anchorMax = {0, 0};
  rect.pivot = {0, 1};
  rect.anchoredPosition = {own.x, top};
  rect.sizeDelta = {own.width, height};
  auto& back = list.AddComponent<UIImage>();
  back.color = LIST_BACK;
  back.raycastTarget = true;
  _list = &list;
  for (int i = 0; i < static_cast<int>(_options.size()); ++i) AddItem(list, i);
}

void UIDropdown::AddItem(GameObject& list, int index) {
  GameObject& item = list.CreateChild("Item " + std::to_string(index));
  auto& rect = item.AddComponent<RectTransform>();
  rect.anchorMin = rect.anchorMax = rect.pivot = {0, 1};
  // Item 2 at height 64 starts at -130 and is 60 high, which leaves 2 units free above and below
  // it in its row.
  rect.anchoredPosition = {4, -itemHeight * static_cast<float>(index) - 2};
  rect.sizeDelta = {list.GetComponent<RectTransform>()->sizeDelta.x - 8, itemHeight - 4};
  auto& image = item.AddComponent<UIImage>();
  image.sprite = "ui/button";
  image.type = ImageType::Sliced;
  image.pixelsPerUnitMultiplier = 3;
  image.color = index == _value ? ITEM_CHOSEN : ITEM;
  auto& button = item.AddComponent<UIButton>();
  auto& text = item.AddComponent<UIText>();
  text.text = _options[static_cast<size_t>(index)];
  text.fontSize = fontSize;
  Ref<UIDropdown> self(this);
  _itemClicks.push_back(button.OnClick.Subscribe([self, index] {
    if (!self) return;
    self->Hide();
    self->SetValue(index);
  }));
}

// OnDisable() and OnDestroy() also call this on a closed drop-down, where it changes nothing.
void UIDropdown::Hide() {
  _itemClicks.clear();
  if (_list && scene()) scene()->Destroy(*_list);
  _list.Reset();
}

// The copy constructor takes the caption ref as it is, so without this a clone would go on writing
// to the original's text.
void UIDropdown::RemapRefs(const CloneMap& map) { map.RemapInPlace(captionText); }

void UIDropdown::ReadFields(TemplateFieldReader& reader) {
  ReadSelectableFields(reader);
  reader.Field("captionText", captionText).Field("itemHeight", itemHeight).Field("fontSize", fontSize);
}

}  // namespace engine
