#pragma once
// The name of the level being played, shown while its match gets ready. A level
// without a title leaves the caption empty.
#include "engine/Component.h"
#include "engine/Event.h"

class ILevelLoader;
class LevelInfo;
namespace engine {
class UIText;
}  // namespace engine

class UILevelTitle : public engine::ComponentT<UILevelTitle> {
 public:
  UILevelTitle() { SetHooks(0); }
  UILevelTitle(const UILevelTitle& other) : ComponentT(other) { SetHooks(0); }

  void Inject(engine::Container& container) override;
  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;

 private:
  void ShowTitleOf(const LevelInfo& level);
  engine::Ref<ILevelLoader> _levelLoader;
  engine::Ref<engine::UIText> _text;
  engine::Subscription _levelChanged;
};
