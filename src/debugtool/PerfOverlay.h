#pragma once
// The game's performance overlay: frame rate and frame times (min / mean / max over the
// last second, and a graph of recent frames in the FULL state), the process' resident
// memory, the audio device and the device itself (platform, cores, memory, renderer,
// drawn size). The numbers come from the platform's PerformanceProbe when one is bound,
// else from the scene's clock and the system.
//
// Each module is FULL, TEXT, BASIC (one short line), BACKGROUND (measured, not shown)
// or OFF. The frame rate, memory and audio modules stack at one corner, the device
// module at its own; FREE leaves a stack where it is. The overlay builds its panels
// under its own object, which carries a Canvas so it draws over everything.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "debugtool/FrameStats.h"
#include "debugtool/PerfOverlayBase.h"
#include "engine/GameObject.h"
#include "engine/PerformanceProbe.h"
#include "engine/UIImage.h"
#include "engine/UIRectTransform.h"
#include "engine/UIText.h"

namespace Quarnel::DebugTool {

class PerfOverlay : public engine::ComponentT<PerfOverlay, PerfOverlayBase> {
 public:
  static constexpr float REFRESH_SECONDS = 0.25f;  // how often the texts change
  static constexpr int GRAPH_BARS = 48;

  // Measures in held frames too: a paused match still draws.
  PerfOverlay() { SetHooks(engine::HOOK_UPDATE | engine::HOOK_WHILE_HELD); }
  PerfOverlay(const PerfOverlay& other);

  void Enable() override;
  void Disable() override;
  bool IsEnabled() const override { return _enabled; }
  void SetBackground(bool on) override { _background = on; }
  bool Background() const override { return _background; }
  void RefreshAllParameters() override;
  void SetModuleState(Module module, ModuleState state) override;
  ModuleState GetModuleState(Module module) const override { return _states[Index(module)]; }
  void SetModulePosition(ModulePosition position) override;
  ModulePosition GetModulePosition() const override { return _modulePosition; }
  void SetAdvancedModulePosition(ModulePosition position) override;
  ModulePosition GetAdvancedModulePosition() const override { return _advancedPosition; }

  const FrameStats& Frames() const { return _frames; }
  // The text a module shows now (empty when it shows none).
  std::string ModuleText(Module module) const;

  void Inject(engine::Container& container) override;
  void Awake() override;
  void Update() override;
  void ReadFields(engine::TemplateFieldReader& reader);

 private:
  struct Panel {
    engine::Ref<engine::GameObject> object;
    engine::Ref<engine::RectTransform> rect;
    engine::Ref<engine::UIImage> back;
    engine::Ref<engine::UIText> text;
    std::vector<engine::Ref<engine::RectTransform>> bars;
  };

  static size_t Index(Module module) { return static_cast<size_t>(module); }
  static bool Shows(ModuleState state) { return state <= ModuleState::BASIC; }
  static bool Measures(ModuleState state) { return state != ModuleState::OFF; }
  Panel MakePanel(engine::GameObject& parent, const char* name, bool graph);
  engine::GameObject& MakeStack(const char* name);
  void Sample();
  void RefreshTexts();
  void LayOut();
  void PlaceStack(engine::RectTransform& stack, ModulePosition position);
  float StackPanels(const std::vector<Module>& modules, engine::Vec2 corner);
  void ShowGraph(Panel& panel, bool shown);
  std::string FpsText(ModuleState state) const;
  std::string RamText(ModuleState state) const;
  std::string AudioText(ModuleState state) const;
  std::string DeviceText(ModuleState state) const;
  engine::DeviceInfo Device() const;

  bool _enabled = false;
  bool _background = true;
  std::array<ModuleState, 4> _states{ModuleState::FULL, ModuleState::FULL, ModuleState::FULL, ModuleState::FULL};
  ModulePosition _modulePosition = ModulePosition::TOP_RIGHT;
  ModulePosition _advancedPosition = ModulePosition::BOTTOM_LEFT;
  float _margin = 16;
  float _topMargin = 16;  // clear of a bar or HUD at the top edge
  float _width = 540;

  engine::Ref<engine::PerformanceProbe> _probe;
  FrameStats _frames;
  std::optional<uint64_t> _resident;
  uint64_t _peakResident = 0;
  std::string _audio;
  float _sinceRefresh = REFRESH_SECONDS;
  std::array<Panel, 4> _panels;
  engine::Ref<engine::RectTransform> _mainStack;
  engine::Ref<engine::RectTransform> _advancedStack;
};

}  // namespace Quarnel::DebugTool
