#pragma once
// The reward box's progress bar with its percentage, animated to the box's progress;
// with an open button, it offers to open the box once full.
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/UIButton.h"
#include "engine/UIText.h"
#include "ui/UIImageBar.h"
#include "ui/UIImageFiller.h"

class Fillbox;
namespace engine {
class TemplateFieldReader;
}

class UIFillbox : public engine::ComponentT<UIFillbox> {
 public:
  UIFillbox() { SetHooks(0); }
  UIFillbox(const UIFillbox& other);

  void Inject(engine::Container& container) override;
  void Start() override;
  void OnDestroy() override;
  void RemapRefs(const engine::CloneMap& map) override;
  void ReadFields(engine::TemplateFieldReader& reader);

  void SetRawProgress(float progress);
  void UpdateProgress();
  void OnUseClick();
  float Shown() const { return _progress; }
  static std::string Percent(float progress);

 private:
  void SetUp();
  void Show(float progress);

  engine::Ref<UIImageFiller> _bar;
  engine::Ref<UIImageBar> _slidingBar;  // either bar, or both
  engine::Ref<engine::UIText> _text;
  float _fillTime = 1;
  engine::Ref<engine::GameObject> _openRewardButton;
  engine::Ref<engine::UIButton> _noThanksButton;
  engine::Ref<engine::GameObject> _divider3;
  engine::Ref<engine::GameObject> _divider4;
  bool _updateManually = false;
  engine::Ref<Fillbox> _fillbox;
  float _progress = 0;
  std::vector<engine::Subscription> _subscriptions;
};
