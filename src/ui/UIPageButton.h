#pragma once
// A store tab: tinted while its page is shown, with an alert while the page holds a
// locked skin; a tap opens its page.
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Math.h"
#include "engine/UIImage.h"

class UIStore;
namespace engine {
class TemplateFieldReader;
}

class UIPageButton : public engine::ComponentT<UIPageButton> {
 public:
  UIPageButton() { SetHooks(0); }
  UIPageButton(const UIPageButton& other);

  void Awake() override;
  void RemapRefs(const engine::CloneMap& map) override;
  void ReadFields(engine::TemplateFieldReader& reader);

  void Select(bool isSelect);
  void UpdateAlert(bool isEnabled);
  void OnButtonClick();
  int PageIndex() const { return _pageIndex; }

 private:
  engine::Color _selectedColor = engine::Color::White();
  engine::Color _notSelectedColor{0.5f, 0.5f, 0.5f, 1};
  engine::Ref<engine::GameObject> _alert;
  int _pageIndex = 1;
  engine::Ref<engine::UIImage> _image;
  engine::Ref<UIStore> _store;
  engine::Subscription _click;
};
