#pragma once
// Puts the debug tool into a game world when the content carries it
// (config/debugtool.json): a bot debugger on each bot's object, the side colours it
// draws in, and the tool's own scene (window, bars, panel, overlay) on top of the
// screens, instantiated last so that its loader finds every service's controls.
#include <memory>
#include <string>
#include <vector>

#include "debugtool/DebugToolSettings.h"
#include "engine/AssetReference.h"
#include "engine/GameObject.h"

namespace engine {
class AssetLoader;
class Container;
class Scene;
}  // namespace engine
class SkinManager;
class SkinSidePalette;
namespace Quarnel::DebugTool {
class DebugTool;
}

class DebugToolAssembly {
 public:
  DebugToolAssembly(engine::AssetLoader& assets, std::vector<std::string>& errors);
  ~DebugToolAssembly();

  bool Included() const { return _settings.Include; }
  // Before the bot's tree is adopted, so the bot finds its debugger when it wakes.
  void AddBotDebugger(engine::GameObject& bot) const;
  void BindPalette(engine::Container& container, SkinManager& skins);
  void Build(engine::Scene& scene, engine::Container& container);
  engine::Ref<Quarnel::DebugTool::DebugTool> Tool() const;

 private:
  engine::AssetLoader& _assets;
  std::vector<std::string>& _errors;
  Quarnel::DebugTool::DebugToolSettings _settings;
  std::shared_ptr<const engine::GameObject> _botDebugger;
  std::unique_ptr<SkinSidePalette> _palette;
  engine::Ref<engine::GameObject> _root;
};
