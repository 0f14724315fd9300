#pragma once
// A choice of one option out of a list: the caption shows the chosen option; a click
// opens the list over everything else on the canvas, a click on an option chooses it
// and closes the list, a second click on the drop-down closes it unchanged.
#include <string>
#include <vector>

#include "engine/Event.h"
#include "engine/GameObject.h"
#include "engine/UIFreshEvent.h"
#include "engine/UISelectable.h"
#include "engine/UIText.h"

namespace engine {

class UIDropdown : public ComponentT<UIDropdown, UISelectable> {
 public:
  Ref<UIText> captionText;
  float itemHeight = 64;   // canvas units per option of the open list
  float fontSize = 32;
  UIFreshEvent<int> OnValueChanged;

  UIDropdown() = default;
  UIDropdown(const UIDropdown& other);

  const std::vector<std::string>& Options() const { return _options; }
  void ClearOptions();
  void AddOptions(const std::vector<std::string>& options);
  int Value() const { return _value; }
  // Clamped to the options; notifies when the value changes.
  void SetValue(int value, bool notify = true);

  bool IsExpanded() const { return static_cast<bool>(_list); }
  void Show();
  void Hide();

  void Awake() override { RefreshCaption(); }
  void OnDisable() override { Hide(); }
  void OnDestroy() override { Hide(); }
  void OnPointerClick(Vec2 canvasPoint) override;
  void RemapRefs(const CloneMap& map) override;

  void ReadFields(TemplateFieldReader& reader);

 private:
  void RefreshCaption();
  void AddItem(GameObject& list, int index);

  std::vector<std::string> _options;
  int _value = 0;
  Ref<GameObject> _list;
  std::vector<Subscription> _itemClicks;
};

}  // namespace engine
