#pragma once
// The full panel's switches for the performance overlay, kept in the preferences store.
// At the end of its first frame: with _useOverlay it shows the overlay's icon, fills
// the drop-downs (state and position names, so an option's index is its value) and
// listens to them; then it applies the stored settings (or, on the very first start,
// stores the overlay's own) and shows the overlay's settings in the switches. Every
// change of a switch goes to the overlay at once, and all eight keys are stored again.
#include <vector>

#include "debugtool/PerfOverlayBase.h"
#include "engine/Event.h"
#include "engine/GameObject.h"
#include "engine/Prefs.h"
#include "engine/UIDropdown.h"
#include "engine/UIToggle.h"

namespace Quarnel::DebugTool {

class PerfOverlayBridge : public engine::ComponentT<PerfOverlayBridge, DebugToolBehaviour> {
 public:
  static constexpr const char* BACK_PREFS = "DT_back_prefs";
  static constexpr const char* ENABLE_PREFS = "DT_enable_prefs";
  static constexpr const char* FPS_PREFS = "DT_fps_prefs";
  static constexpr const char* RAM_PREFS = "DT_ram_prefs";
  static constexpr const char* AUDIO_PREFS = "DT_audio_prefs";
  static constexpr const char* ADVANCE_PREFS = "DT_advance_prefs";
  static constexpr const char* MODULE_POS_PREFS = "DT_module_pos_prefs";
  static constexpr const char* ADVANCE_POS_PREFS = "DT_advance_pos_prefs";

  using ModuleState = PerfOverlayBase::ModuleState;
  using ModulePosition = PerfOverlayBase::ModulePosition;
  using Module = PerfOverlayBase::Module;

  PerfOverlayBridge() { SetHooks(engine::HOOK_LATE_UPDATE); }
  PerfOverlayBridge(const PerfOverlayBridge& other);

  bool IsInitialized() const { return _initialized; }
  bool IsEnabled() const { return _isEnabled; }
  const engine::Ref<PerfOverlayBase>& Overlay() const { return _overlayManager; }

  // The switches' handlers (also for the headless runner).
  void OnEnableChanged(bool on);
  void OnBackgroundChanged(bool on);
  void OnModuleStateChanged(Module module, int state);
  void OnModulePositionChanged(int position);
  void OnAdvancePositionChanged(int position);
  // Sets the switches from the overlay's current settings.
  void ShowSettings() { Show(); }

  void Inject(engine::Container& container) override;
  void Awake() override;
  void LateUpdate() override;
  void OnDestroy() override { _listeners.clear(); }
  void RemapRefs(const engine::CloneMap& map) override;
  void ReadFields(engine::TemplateFieldReader& reader);

 private:
  bool Initialize();
  void Listen();
  void Load();
  void Show();
  void SaveAll();
  int ReadChecked(const char* key, int count) const;
  engine::Ref<engine::UIDropdown> DropdownOf(Module module) const;

  bool _useOverlay = true;
  engine::Ref<engine::UIDropdown> _fpsDropDown;
  engine::Ref<engine::UIDropdown> _ramDropDown;
  engine::Ref<engine::UIDropdown> _audioDropDown;
  engine::Ref<engine::UIDropdown> _advanceDropDown;
  engine::Ref<engine::UIDropdown> _modulePosDropDown;
  engine::Ref<engine::UIDropdown> _advancePosDropDown;
  engine::Ref<engine::UIToggle> _enableMode;
  engine::Ref<engine::UIToggle> _backgroundMode;
  engine::Ref<engine::GameObject> _overlayIcon;
  engine::Ref<PerfOverlayBase> _overlayManager;
  engine::Ref<engine::Prefs> _prefs;
  bool _isEnabled = false;
  bool _initialized = false;
  bool _firstFrameDone = false;
  std::vector<engine::Subscription> _listeners;
};

}  // namespace Quarnel::DebugTool
