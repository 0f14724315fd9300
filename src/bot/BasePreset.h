#pragma once
// Base of every bot preset (a configuration asset). The difficulty ladder hands presets
// around by this type; each kind of bot checks it got its own kind.
#include <string>

namespace Quarnel::Bot::V3 {

class BasePreset {
 public:
  BasePreset() = default;
  BasePreset(const BasePreset&) = default;
  BasePreset& operator=(const BasePreset&) = default;
  virtual ~BasePreset() = default;

  // The asset's name; empty when the asset has none.
  const std::string& Name() const { return _name; }
  void SetName(std::string name) { _name = std::move(name); }

 private:
  std::string _name;
};

}  // namespace Quarnel::Bot::V3
