#pragma once
// The one error type of asset and config loading. Its text names the file and the
// JSON path, "content/levels/level_03.json: /children/2/components/0/_owner: unknown
// PlayerType "Sixt"", so a designer can find the bad value. Loaders throw it only
// inside themselves and hand it back as an AssetResult; play never sees an exception.
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>

namespace engine {

class AssetError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

template <typename T>
struct AssetResult {
  std::optional<T> Value;
  std::string Error;  // "file: path: message" when Value is empty

  bool Ok() const { return Value.has_value(); }

  static AssetResult Success(T value) {
    AssetResult result;
    result.Value.emplace(std::move(value));
    return result;
  }
  static AssetResult Failure(std::string error) {
    AssetResult result;
    result.Error = std::move(error);
    return result;
  }
};

}  // namespace engine
