#pragma once
// The match's components in the template format, and the template forms of its records:
//   "_cameraSettings": {"Position": [x, y, z], "Size": 5, "WidePosition": [x, y, z], "WideSize": 4}
//   "_spawnType": "Player" or "Bot"
#include <optional>
#include <string_view>

#include "engine/TemplateFieldReader.h"
#include "match/CameraSettings.h"
#include "match/SpawnPoint.h"

template <>
struct engine::EnumNames<SpawnPoint::SpawnType> {
  static constexpr const char* TYPE_NAME = "SpawnType";
  static std::optional<SpawnPoint::SpawnType> Parse(std::string_view name) {
    if (name == "Player") return SpawnPoint::SpawnType::Player;
    if (name == "Bot") return SpawnPoint::SpawnType::Bot;
    return std::nullopt;
  }
};

template <>
struct engine::TemplateFieldCodec<CameraSettings> {
  static void Read(const JsonNode& node, CameraSettings& value, TemplateFieldReader& reader) {
    TemplateFieldReader fields(node, reader.Context());
    fields.Field("Position", value.Position).Field("Size", value.Size);
    fields.Field("WidePosition", value.WidePosition).Field("WideSize", value.WideSize);
    fields.Check("WideSize", value.WideSize >= 0 && (value.WideSize == 0 || value.WideSize < value.Size),
                 "must be 0 (none) or above 0 and below \"Size\"");
    fields.RejectUnknown();
  }
};

namespace engine {
class ComponentRegistry;
}

void RegisterMatchComponents(engine::ComponentRegistry& registry);
