#pragma once
// Reading and parsing JSON files for assets. Failures are AssetErrors that name the file.
#include <filesystem>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace engine {

class JsonText {
 public:
  // The whole file, or nothing when it cannot be read.
  static std::optional<std::string> ReadFile(const std::filesystem::path& file);
  // Throws AssetError "fileName: not valid JSON at byte N".
  static nlohmann::json Parse(const std::string& text, const std::string& fileName);
  // Throws AssetError "fileName: cannot read the file" or a parse error.
  static nlohmann::json ParseFile(const std::filesystem::path& file, const std::string& fileName);
};

}  // namespace engine
