#pragma once
// Lets a bot play the human side in headless matches: it gets the level's buildings
// as they are built, its preset and start when a match starts, and stops with it.
#include <memory>

#include "engine/Component.h"
#include "engine/Event.h"

class GameplayController;
class ILevelLoader;
namespace Quarnel::Bot::V3 {
class BasePreset;
class BotV3;
}  // namespace Quarnel::Bot::V3

class FirstSideBot : public engine::ComponentT<FirstSideBot> {
 public:
  FirstSideBot() { SetHooks(0); }
  FirstSideBot(const FirstSideBot& other) : ComponentT(other), _preset(other._preset) { SetHooks(0); }

  void SetPreset(std::shared_ptr<const Quarnel::Bot::V3::BasePreset> preset) { _preset = std::move(preset); }
  void Inject(engine::Container& container) override;
  void Awake() override;

 private:
  engine::Ref<Quarnel::Bot::V3::BotV3> Bot() const;
  std::shared_ptr<const Quarnel::Bot::V3::BasePreset> _preset;
  engine::Ref<GameplayController> _gameplay;
  engine::Ref<ILevelLoader> _levels;
  engine::Subscription _levelChanged, _started, _stopped;
};
