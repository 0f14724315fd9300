/*
 * Checks the performance overlay in three layers. The bridge tests build a small JSON scene around
 * a recording overlay, then compare the stored preferences, the overlay's call log and the values
 * shown in the switches; preferences have to be set before Build, because the bridge reads them
 * when it starts. FrameStats is fed frame times directly. The last two tests build the whole tool
 * and read the module texts of the real overlay, once with a fake probe bound and once on the
 * scene clock.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ToolScene.h"
#include "debugtool/FrameStats.h"
#include "debugtool/PerfOverlay.h"
#include "debugtool/PerfOverlayBridge.h"
#include "engine/Log.h"
#include "engine/UIDropdown.h"
#include "engine/UIToggle.h"

namespace {

using namespace DebugToolTesting;
using Quarnel::DebugTool::FrameStats;
using Quarnel::DebugTool::PerfOverlay;
using Quarnel::DebugTool::PerfOverlayBase;
using Quarnel::DebugTool::PerfOverlayBridge;
using Module = PerfOverlayBase::Module;
using State = PerfOverlayBase::ModuleState;
using Position = PerfOverlayBase::ModulePosition;

// An overlay that notes every call the bridge makes.
class RecordingOverlay : public engine::ComponentT<RecordingOverlay, PerfOverlayBase> {
 public:
  // Only the setters and RefreshAllParameters add to this log; the getters stay silent, so an
  // empty log means that nothing was applied.
  std::vector<std::string> calls;
  // These starting values are what the bridge stores on a first start: background on gives 1,
  // enabled off gives 0, and BOTTOM_LEFT below gives 3.
  bool enabled = false, background = true;
  State states[4] = {State::FULL, State::FULL, State::FULL, State::FULL};
  Position position = Position::TOP_RIGHT, advanced = Position::BOTTOM_LEFT;

  void Enable() override { enabled = true, calls.push_back("Enable"); }
  void Disable() override { enabled = false, calls.push_back("Disable"); }
  bool IsEnabled() const override { return enabled; }
  void SetBackground(bool on) override { background = on, calls.push_back(on ? "Background on" : "Background off"); }
  bool Background() const override { return background; }
  void RefreshAllParameters() override { calls.push_back("Refresh"); }
  // The module's number is the index into states, so it must be 0 to 3. The log entry joins that
  // number and the state's name, as in "State 0=TEXT".
  void SetModuleState(Module m, State s) override {
    states[static_cast<int>(m)] = s;
    calls.push_back("State " + std::to_string(static_cast<int>(m)) + "=" + STATE_NAMES[static_cast<size_t>(s)]);
  }
  State GetModuleState(Module m) const override { return states[static_cast<int>(m)]; }
  void SetModulePosition(Position p) override { position = p, calls.push_back(std::string("Modules ") + POSITION_NAMES[static_cast<size_t>(p)]); }
  Position GetModulePosition() const override { return position; }
  void SetAdvancedModulePosition(Position p) override { advanced = p, calls.push_back(std::string("Device ") + POSITION_NAMES[static_cast<size_t>(p)]); }
  Position GetAdvancedModulePosition() const override { return advanced; }
};

// The bridge finds its controls through the child names in the refs, but the tests also reach the
// two toggles by position: child 6 is Enable and child 7 is Back. Adding or moving a child before
// them would break those lookups.
const char* BRIDGE = R"({"name": "Bridge", "components": [{"type": "PerfOverlayBridge", "_useOverlay": true,
  "_fpsDropDown": {"ref": "Fps", "component": "UIDropdown"}, "_ramDropDown": {"ref": "Ram", "component": "UIDropdown"},
  "_audioDropDown": {"ref": "Audio", "component": "UIDropdown"}, "_advanceDropDown": {"ref": "Device", "component": "UIDropdown"},
  "_modulePosDropDown": {"ref": "ModulePos", "component": "UIDropdown"},
  "_advancePosDropDown": {"ref": "DevicePos", "component": "UIDropdown"},
  "_enableMode": {"ref": "Enable", "component": "UIToggle"}, "_backgroundMode": {"ref": "Back", "component": "UIToggle"},
  "_overlayIcon": {"ref": "Icon"}}],
 "children": [{"name": "Fps", "components": [{"type": "UIDropdown"}]}, {"name": "Ram", "components": [{"type": "UIDropdown"}]},
  {"name": "Audio", "components": [{"type": "UIDropdown"}]}, {"name": "Device", "components": [{"type": "UIDropdown"}]},
  {"name": "ModulePos", "components": [{"type": "UIDropdown"}]}, {"name": "DevicePos", "components": [{"type": "UIDropdown"}]},
  {"name": "Enable", "components": [{"type": "UIToggle"}]}, {"name": "Back", "components": [{"type": "UIToggle"}]},
  {"name": "Icon", "active": false, "components": []},
  {"name": "Overlay", "active": false, "components": [{"type": "RecordingOverlay"}]}]})";

// The order in which the bridge writes its keys. It differs from the order in which stored values
// are applied: here the four module states come before the two positions, there they come after
// them.
const std::vector<std::string> KEYS_IN_ORDER{"DT_back_prefs",    "DT_enable_prefs",     "DT_fps_prefs",
                                             "DT_ram_prefs",     "DT_audio_prefs",      "DT_advance_prefs",
                                             "DT_module_pos_prefs", "DT_advance_pos_prefs"};

class OverlayBridgeTest : public ::testing::Test {
 protected:
  // The template names RecordingOverlay as a component type, so the type is registered before
  // Build loads the text.
  OverlayBridgeTest() { tool.registry.Register<RecordingOverlay>("RecordingOverlay"); }

  // Loads the template, runs one frame so that the bridge can start, and keeps the results in
  // members, since ASSERT_TRUE only works in a function that returns void.
  void Build(bool useOverlay = true) {
    std::string text = BRIDGE;
    // 19 is the length of the replaced text, quotes included; it has to change together with the
    // template's spelling and spacing.
    if (!useOverlay) text.replace(text.find("\"_useOverlay\": true"), 19, "\"_useOverlay\": false");
    auto loaded = tool.assets->LoadTemplateText(text, useOverlay ? "bridge.json" : "bridge-off.json");
    ASSERT_TRUE(loaded.Ok()) << loaded.Error;
    root = &tool.scene.Instantiate(**loaded.Value, nullptr, &tool.container);
    tool.Step();
    bridge = root->GetComponent<PerfOverlayBridge>();
    overlay = root->GetComponentInChildren<RecordingOverlay>(true);
  }
  // Looks at the direct children only and takes the first with this name; an unknown name gives an
  // empty reference.
  engine::Ref<engine::UIDropdown> Dropdown(const std::string& name) const {
    for (const auto& c : root->children())
      if (c->name() == name) return c->GetComponent<engine::UIDropdown>();
    return {};
  }

  ToolScene tool;
  engine::Ref<engine::GameObject> root;
  engine::Ref<PerfOverlayBridge> bridge;
  engine::Ref<RecordingOverlay> overlay;
};

TEST_F(OverlayBridgeTest, TheFirstStartStoresTheOverlaysOwnSettingsInTheirOrder) {
  Build();
  ASSERT_TRUE(bridge->IsInitialized());
  EXPECT_EQ(tool.prefs.writes, KEYS_IN_ORDER);
  EXPECT_EQ(tool.prefs.GetInt("DT_back_prefs", -1), 1);
  EXPECT_EQ(tool.prefs.GetInt("DT_enable_prefs", -1), 0);
  EXPECT_EQ(tool.prefs.GetInt("DT_advance_pos_prefs", -1), 3);
  // On an empty store the settings flow from the overlay to the preferences, not back, so none of
  // the setters may have been called.
  EXPECT_TRUE(overlay->calls.empty()) << "nothing applied on a first start";
  EXPECT_EQ(Dropdown("Fps")->Options(), (std::vector<std::string>{"FULL", "TEXT", "BASIC", "BACKGROUND", "OFF"}));
  EXPECT_EQ(Dropdown("DevicePos")->Options().front(), "TOP_RIGHT");
  EXPECT_EQ(Dropdown("DevicePos")->Value(), 3);
}

// Each number is an index into the dropdown's options: for the states 1 is TEXT, 2 BASIC, 3
// BACKGROUND and 4 OFF, and for the positions 1 is TOP_LEFT and 2 BOTTOM_RIGHT.
TEST_F(OverlayBridgeTest, StoredSettingsAreAppliedInTheirOrderAndShownInTheSwitches) {
  const std::pair<const char*, int> stored[] = {{"DT_back_prefs", 0},    {"DT_enable_prefs", 1},
                                                {"DT_fps_prefs", 1},     {"DT_ram_prefs", 2},
                                                {"DT_audio_prefs", 3},   {"DT_advance_prefs", 4},
                                                {"DT_module_pos_prefs", 2}, {"DT_advance_pos_prefs", 1}};
  for (const auto& [key, value] : stored) tool.prefs.SetInt(key, value);
  // Setting up the store went through the recording SetInt too, so the list is emptied to leave
  // only what the bridge writes.
  tool.prefs.writes.clear();
  Build();
  // The comparison covers order as well as content: background and enabling first, then both
  // positions, then the states of modules 0 to 3.
  EXPECT_EQ(overlay->calls, (std::vector<std::string>{"Background off", "Enable", "Modules BOTTOM_RIGHT", "Device TOP_LEFT",
                                                      "State 0=TEXT", "State 1=BASIC", "State 2=BACKGROUND",
                                                      "State 3=OFF"}));
  EXPECT_TRUE(tool.prefs.writes.empty());
  EXPECT_EQ(Dropdown("Ram")->Value(), 2);
  EXPECT_EQ(Dropdown("ModulePos")->Value(), 2);
  EXPECT_TRUE(root->children()[6]->GetComponent<engine::UIToggle>()->IsOn());   // enabled
  EXPECT_FALSE(root->children()[7]->GetComponent<engine::UIToggle>()->IsOn());  // background
}

TEST_F(OverlayBridgeTest, EveryChangeGoesToTheOverlayAndAllKeysAreStoredAgain) {
  Build();
  tool.prefs.writes.clear();
  // The two 2s are unrelated: this one picks the third option, BASIC, while states[2] below is the
  // audio module's slot.
  Dropdown("Audio")->SetValue(2);
  EXPECT_EQ(overlay->states[2], State::BASIC);
  EXPECT_EQ(tool.prefs.writes, KEYS_IN_ORDER);
  EXPECT_EQ(tool.prefs.GetInt("DT_audio_prefs", -1), 2);
  // Emptied again so that the size check at the end counts the toggle's writes alone.
  tool.prefs.writes.clear();
  root->children()[6]->GetComponent<engine::UIToggle>()->SetIsOn(true);
  EXPECT_TRUE(overlay->enabled);
  EXPECT_EQ(tool.prefs.GetInt("DT_enable_prefs", -1), 1);
  EXPECT_EQ(tool.prefs.writes.size(), KEYS_IN_ORDER.size());
}

TEST_F(OverlayBridgeTest, AStoredValueOutOfRangeIsReportedAndReadAsTheFirstEntry) {
  tool.prefs.SetInt("DT_back_prefs", 1);
  tool.prefs.SetInt("DT_fps_prefs", 9);
  // The capture has to exist before Build, because the warning comes while the bridge starts.
  engine::LogCapture log;
  Build();
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "DT_fps_prefs: 9 is out of range 0..4"));
  // With five states the valid indexes are 0 to 4, so 9 is read as 0, which is FULL.
  EXPECT_EQ(overlay->states[0], State::FULL);
}

TEST_F(OverlayBridgeTest, WithoutTheOverlayTheIconHidesAndNothingIsStored) {
  Build(false);
  EXPECT_FALSE(bridge->IsInitialized());
  // The store was empty as well, yet the overlay's own settings are not written as they are on a
  // normal first start.
  EXPECT_TRUE(tool.prefs.writes.empty());
  EXPECT_FALSE(root->children()[9]->activeSelf());
}

TEST(FrameStats, FramesOfTheLastSecondGiveRateAndTimes) {
  FrameStats stats;
  // 120 frames of 1/60 s make two seconds, of which only the last second, 60 frames, is kept.
  for (int i = 0; i < 120; ++i) stats.Add(1.0 / 60);
  EXPECT_EQ(stats.Frames(), 60);
  EXPECT_NEAR(stats.FramesPerSecond(), 60, 1e-6);
  EXPECT_NEAR(stats.AverageMilliseconds(), 1000.0 / 60, 1e-6);
  stats.Add(0.1);  // one slow frame pushes the six oldest out
  // 0.1 s is as long as six frames of 1/60 s. 60 - 6 leaves 54 frames, or 0.9 s, and the slow
  // frame fills the second again: 54 + 1 = 55.
  EXPECT_EQ(stats.Frames(), 55);
  EXPECT_NEAR(stats.MaxMilliseconds(), 100, 1e-6);
  EXPECT_NEAR(stats.MinMilliseconds(), 1000.0 / 60, 1e-6);
  stats.Add(0);  // a paused clock counts no frame
  EXPECT_EQ(stats.Frames(), 55);
}

// Returns constant measurements so that the module texts can be compared word for word.
class FakeProbe : public engine::PerformanceProbe {
 public:
  double LastFrameSeconds() const override { return 0.02; }
  // Written in steps of 1024 because the overlay shows this amount as exactly 100.0 MB; likewise
  // the 16384 below appears as 16.0 GB.
  std::optional<uint64_t> ResidentBytes() const override { return 100ull * 1024 * 1024; }
  std::string AudioState() override { return "fake, 1 output, nothing playing"; }
  engine::DeviceInfo Device() const override { return {"TestOS", 8, 16384, "soft", 1080, 1920}; }
};

TEST(PerfOverlay, TheModulesShowWhatTheProbeMeasures) {
  ToolScene tool;
  FakeProbe probe;
  // Bound before Build, which hands the container to the instantiated tool.
  tool.container.Bind<engine::PerformanceProbe>(probe);
  tool.Build();
  auto overlay = tool.Object("Performance/Overlay").GetComponent<PerfOverlay>();
  ASSERT_TRUE(overlay);
  EXPECT_EQ(overlay->ModuleText(Module::Fps), "") << "off until enabled";
  overlay->Enable();
  // Runs past one full second so that the statistics window is filled. The scene steps at 1/60 s
  // while the probe reports 0.02 s, so a reading of 50 FPS proves that the probe's time is used.
  tool.StepSeconds(1.5f);
  EXPECT_EQ(overlay->ModuleText(Module::Fps), "FPS 50   last frame 20.0 ms\nmin 20.0  avg 20.0  max 20.0 ms");
  // The peak equals the resident size because the probe's answer does not change.
  EXPECT_EQ(overlay->ModuleText(Module::Ram), "Memory\nresident 100.0 MB   peak 100.0 MB");
  EXPECT_EQ(overlay->ModuleText(Module::Audio), "Audio\nfake, 1 output, nothing playing");
  EXPECT_EQ(overlay->ModuleText(Module::Advanced), "TestOS   8 cores   16.0 GB RAM\nrenderer soft   1080 x 1920");
  overlay->SetModuleState(Module::Fps, State::BASIC);
  EXPECT_EQ(overlay->ModuleText(Module::Fps), "50 FPS");
  overlay->SetModuleState(Module::Audio, State::BACKGROUND);
  // BACKGROUND leaves the module without text, just as it has none before Enable.
  EXPECT_EQ(overlay->ModuleText(Module::Audio), "");
}

// No probe is bound here, so the rate has to come from the fixed 1/60 s steps of the scene.
TEST(PerfOverlay, HeadlessItTimesTheSceneClock) {
  ToolScene tool;
  tool.Build();
  auto overlay = tool.Object("Performance/Overlay").GetComponent<PerfOverlay>();
  overlay->Enable();
  tool.StepSeconds(1.5f);
  EXPECT_NEAR(overlay->Frames().FramesPerSecond(), 60, 0.5);
  EXPECT_NE(overlay->ModuleText(Module::Advanced).find("headless"), std::string::npos);
}

}  // namespace
