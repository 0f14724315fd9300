#pragma once
// The colour of a scene's environment sprites, authored once per scene in
// config/environment.json: {"_color": [r, g, b, a]}. Bound in the scene's container.
#include <string>

#include "engine/AssetError.h"
#include "engine/Math.h"
#include "engine/Ref.h"

namespace engine {
class AssetLoader;
}

class EnviromentConfig : public engine::Object {
 public:
  static constexpr const char* FILE = "config/environment.json";

  EnviromentConfig() = default;
  explicit EnviromentConfig(engine::Color color) : _color(color) {}

  engine::Color CurrentColor() const { return _color; }

  // The colour of `key`; a scene without the file keeps its sprites as they are (white).
  static engine::AssetResult<engine::Color> Load(engine::AssetLoader& loader, const std::string& key = FILE);

 private:
  engine::Color _color = engine::Color::White();
};
