#pragma once
// Asset keys: paths inside the content folder, '/'-separated and normalised. A key
// never leaves the content folder, whatever a file writes, so content cannot make the
// loader read files elsewhere on the machine.
#include <optional>
#include <string>

namespace engine {

class AssetPath {
 public:
  // The normalised key, or nothing for an empty, absolute or escaping path.
  static std::optional<std::string> Normalize(const std::string& path);
  // `relative` seen from the folder of the asset `fromKey`.
  static std::optional<std::string> Resolve(const std::string& fromKey, const std::string& relative);
};

}  // namespace engine
