/*
 * Moves its object to a building's position and writes the model's figures into a label, which
 * Awake looks up if none was set.
 */
#include "bot/BuildingDebug.h"

#include <fmt/format.h>

#include "engine/GameObject.h"
#include "engine/TemplateFieldReader.h"

namespace Quarnel::Bot::V3 {

std::string BuildingDebug::Text(const BuildingModel& model) {
  // At or above the limit growth counts as zero: 10 of 10 at rate 2 prints Rate 2 but CurrentRate
  // 0.
  float currentRate = model.CurrentPopulation < model.SpawnLimit ? model.SpawnRate : 0.f;
  return fmt::format("Owner: {0}\n", PlayerTypeName(model.Owner)) +
         fmt::format("Amount: {0}\n", model.CurrentPopulation) + fmt::format("Limit: {0}\n", model.SpawnLimit) +
         fmt::format("Rate: {0}\n", model.SpawnRate) + fmt::format("CurrentRate: {0}", currentRate);
}

void BuildingDebug::Set(const BuildingModel& model) {
  transform().SetPosition(model.Position);
  // With no label found, the object still moves and only the text is skipped.
  if (_text) _text->text = Text(model);
}

void BuildingDebug::Awake() {
  if (!_text) _text = gameObject().GetComponentInChildren<engine::TextLabel>();
}

void BuildingDebug::RemapRefs(const engine::CloneMap& map) { map.RemapInPlace(_text); }

void BuildingDebug::ReadFields(engine::TemplateFieldReader& reader) { reader.Field("_text", _text); }

}  // namespace Quarnel::Bot::V3
