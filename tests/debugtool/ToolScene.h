#pragma once
// The debug tool as the content builds it (scenes/debugtool.json), in a bare scene with
// a preferences store, a quit request and a UI event system; objects a test adds before
// Build come first in the scene, so their marked members are scanned.
#include <memory>
#include <string>
#include <vector>

#include "debugtool/DebugTool.h"
#include "debugtool/FullView.h"
#include "debugtool/MainView.h"
#include "debugtool/Window.h"
#include "engine/AssetLoader.h"
#include "engine/ComponentRegistry.h"
#include "engine/Container.h"
#include "engine/MemoryPrefs.h"
#include "engine/QuitRequest.h"
#include "engine/Scene.h"

namespace DebugToolTesting {

constexpr float FRAME = 1.f / 60;

// Remembers the order of int writes.
class RecordingPrefs : public engine::MemoryPrefs {
 public:
  bool SetInt(const std::string& key, int value) override {
    writes.push_back(key);
    return MemoryPrefs::SetInt(key, value);
  }
  std::vector<std::string> writes;
};

std::string ContentDir();

class ToolScene {
 public:
  ToolScene();
  ~ToolScene();

  engine::GameObject& AddObject(const std::string& name);
  // Instantiates the tool, opens it (or not) and runs its first frames.
  void Build(bool open = true);
  void Step(int frames = 1);
  void StepSeconds(float seconds) { Step(static_cast<int>(seconds / FRAME + 0.5f)); }

  engine::GameObject& Object(const std::string& path) const;  // from the tool's root
  engine::Ref<Quarnel::DebugTool::DebugTool> Tool() const;
  Quarnel::DebugTool::Window& Win() const;
  Quarnel::DebugTool::FullView& Full() const;
  Quarnel::DebugTool::MainView& Bar(const std::string& name) const;

  // A finger on the centre of a UI object: down, held, up.
  void Touch(const std::string& path, bool down, bool up);
  engine::Vec2 ScreenPointOf(const engine::GameObject& object) const;

  engine::ComponentRegistry registry;
  std::unique_ptr<engine::AssetLoader> assets;
  RecordingPrefs prefs;
  engine::QuitRequest quit;
  engine::Container container;
  engine::Scene scene;

 private:
  engine::Ref<engine::GameObject> _root;
};

}  // namespace DebugToolTesting
