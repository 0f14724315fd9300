#pragma once
// A reference to an asset file by its key: the file's path inside the content folder,
// normalised ("levels/level_01.json"). The loader is asked about operations by it.
#include <string>

namespace engine {

struct AssetReference {
  std::string Key;

  AssetReference() = default;
  explicit AssetReference(std::string key) : Key(std::move(key)) {}

  bool IsValid() const { return !Key.empty(); }
  bool operator==(const AssetReference&) const = default;
};

}  // namespace engine
