#pragma once
// One building of a simulated step of the bot debugger: a label at the building with
// its owner, population, limit and growth.
#include <string>

#include "bot/BuildingModel.h"
#include "engine/Component.h"
#include "engine/TextLabel.h"

namespace engine {
class TemplateFieldReader;
}

namespace Quarnel::Bot::V3 {

class BuildingDebug : public engine::ComponentT<BuildingDebug> {
 public:
  BuildingDebug() { SetHooks(0); }

  void Set(const BuildingModel& model);
  // The five lines: owner, amount, limit, rate and the rate it grows at right now.
  static std::string Text(const BuildingModel& model);
  const engine::Ref<engine::TextLabel>& Label() const { return _text; }

  // Without a set reference, the renderer on its own object (or below it) is used.
  void Awake() override;
  void RemapRefs(const engine::CloneMap& map) override;
  void ReadFields(engine::TemplateFieldReader& reader);

 private:
  engine::Ref<engine::TextLabel> _text;
};

}  // namespace Quarnel::Bot::V3
