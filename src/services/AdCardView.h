#pragma once
// How the local ad network's ad looks in the game: a full-screen card over
// everything while an ad plays, with what it is, a countdown to its end and, after
// a few seconds, its close button. Its view keeps listening while hidden.
#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/GameObject.h"
#include "engine/UIButton.h"
#include "engine/UIText.h"
#include "engine/UIView.h"

class LocalAdNetwork;
namespace engine {
class TemplateFieldReader;
}

class AdCardView : public engine::ComponentT<AdCardView> {
 public:
  AdCardView() { SetHooks(engine::HOOK_UPDATE); }
  AdCardView(const AdCardView& other);

  void Inject(engine::Container& container) override;
  void Awake() override;
  void Update() override;
  void RemapRefs(const engine::CloneMap& map) override;
  void ReadFields(engine::TemplateFieldReader& reader);

 private:
  void Refresh();

  engine::Ref<engine::UIText> _kindText;
  engine::Ref<engine::UIText> _countdownText;
  engine::Ref<engine::UIText> _hintText;
  engine::Ref<engine::UIButton> _closeButton;
  engine::Ref<engine::UIView> _view;
  engine::Ref<LocalAdNetwork> _network;
  engine::Subscription _close;
};
