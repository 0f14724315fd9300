#pragma once
// Checks content before anyone plays it: every template and config asset parses,
// and every level follows the authoring rules. Each error names the file and the
// JSON path it is about. Warnings name what the game passes over and still runs with.
#include <string>
#include <vector>

namespace engine {
class AssetLoader;
class GameObject;
}  // namespace engine

struct ContentReport {
  std::vector<std::string> Errors;
  std::vector<std::string> Warnings;
};

class ContentValidator {
 public:
  // `paths`: files or folders; `contentDir`: the content root references resolve in.
  static ContentReport Validate(const std::vector<std::string>& paths, const std::string& contentDir);
  // The errors of Validate.
  static std::vector<std::string> ValidatePaths(const std::vector<std::string>& paths, const std::string& contentDir);

  // The level rules on a built template: a "LevelHolder", stages with one Player
  // spawn, one to seven bot spawns, a building under every spawn, and no two
  // buildings closer than the sum of their scales.
  static std::vector<std::string> CheckLevel(const engine::GameObject& level, const std::string& file);

 private:
  static void ValidateFile(const std::string& file, const std::string& contentDir, engine::AssetLoader& loader,
                           ContentReport& report);
  static void CollectFiles(const std::string& path, std::vector<std::string>& files, std::vector<std::string>& errors);
  // False when the file is no config the game reads.
  static bool ValidateConfig(const std::string& file, const std::string& key, engine::AssetLoader& loader,
                             ContentReport& report);
};
