#pragma once
// After the player leaves a match ("Break"): the button goes dead, and a second
// later an interstitial is asked for; the button comes back when that is over.
#include <string>

#include "engine/Component.h"
#include "engine/UIButton.h"
#include "match/IAdvertisement.h"

class EventUIDispatcher;
class GameplayController;
namespace engine {
class TemplateFieldReader;
}

class InterstitialBlocker : public engine::ComponentT<InterstitialBlocker> {
 public:
  static constexpr float DELAY = 1.0f;
  static constexpr const char* BREAK_EVENT = "Break";

  InterstitialBlocker() { SetHooks(0); }
  InterstitialBlocker(const InterstitialBlocker& other);

  void Inject(engine::Container& container) override;
  void Start() override;
  void RemapRefs(const engine::CloneMap& map) override;
  void ReadFields(engine::TemplateFieldReader& reader);

  void Lock();

 private:
  engine::Routine ShowAfterDelay();

  engine::Ref<engine::UIButton> _button;
  std::string _placement;
  engine::Ref<IAdvertisement> _advertisement;
  engine::Ref<EventUIDispatcher> _dispatcher;
  engine::Ref<GameplayController> _gameplayController;
  bool _registered = false;
};
