#pragma once
// What the difficulty service knows of a bot: it hands over the level's buildings and a
// preset, starts the bot for a match and stops it at the end.
#include <string>
#include <vector>

#include "battle/PlayerType.h"
#include "bot/BasePreset.h"
#include "engine/Component.h"

class Building;

namespace Quarnel::Bot::V3 {

class BaseBot : public engine::Component {
 public:
  using Buildings = std::vector<engine::Ref<Building>>;

  // The name of the preset in use.
  virtual std::string PresetName() const = 0;
  virtual void SetPreset(const BasePreset& preset) = 0;
  // (Re)starts the decision loop from its first step.
  virtual void Initialize() = 0;
  // The buildings of the loaded level.
  virtual void SetBuildings(Buildings buildings) = 0;
  // Stops deciding and sending.
  virtual void Stop() = 0;
  // The side this bot plays.
  virtual PlayerType Owner() const = 0;
};

}  // namespace Quarnel::Bot::V3
