/*
 * Ties a panel's switches to the performance overlay among its children and keeps the choices as
 * integers in the preferences. Inject and Awake fetch the store and the overlay, and the first
 * LateUpdate does the rest in order: Initialize fills the drop-downs and subscribes, Load applies
 * or creates the stored settings, Show copies them to the switches. After that a switch's handler
 * changes the overlay and then calls SaveAll, which reads the settings back from the overlay. Only
 * the enabled flag is held here as well.
 */
#include "debugtool/PerfOverlayBridge.h"

#include <fmt/format.h>

#include "engine/Container.h"
#include "engine/TemplateFieldReader.h"

namespace Quarnel::DebugTool {

namespace {

// Keeps the array's order, which the casts between option index and enum rely on: entry 3 of
// POSITION_NAMES is BOTTOM_LEFT, whose value is 3. Reordering names or enum values would also
// change what numbers already stored mean.
std::vector<std::string> Names(const std::array<const char*, 5>& names) { return {names.begin(), names.end()}; }

}  // namespace

// Copies only what ReadFields can set. The overlay, the store, the flags and the subscriptions
// start out empty, so a copy does its own first-frame set-up.
PerfOverlayBridge::PerfOverlayBridge(const PerfOverlayBridge& other)
    : ComponentT(other),
      _useOverlay(other._useOverlay),
      _fpsDropDown(other._fpsDropDown),
      _ramDropDown(other._ramDropDown),
      _audioDropDown(other._audioDropDown),
      _advanceDropDown(other._advanceDropDown),
      _modulePosDropDown(other._modulePosDropDown),
      _advancePosDropDown(other._advancePosDropDown),
      _enableMode(other._enableMode),
      _backgroundMode(other._backgroundMode),
      _overlayIcon(other._overlayIcon) {
  SetHooks(engine::HOOK_LATE_UPDATE);
}

// Load and SaveAll return early on a null store; the switches then still drive the overlay, but
// nothing is kept.
void PerfOverlayBridge::Inject(engine::Container& container) { _prefs = container.Resolve<engine::Prefs>(); }

// A null result is reported by Initialize, and each handler returns early on it.
void PerfOverlayBridge::Awake() { _overlayManager = gameObject().GetComponentInChildren<PerfOverlayBase>(true); }

void PerfOverlayBridge::LateUpdate() {
  if (_firstFrameDone) return;
  // Set before the work, so a failed set-up is reported once and not tried again each frame.
  _firstFrameDone = true;
  // Load and Show use the overlay without a null test, so they may run only after this has
  // returned true.
  if (!Initialize()) return;
  Load();
  Show();
}

bool PerfOverlayBridge::Initialize() {
  if (_overlayIcon) _overlayIcon->SetActive(_useOverlay);
  if (!_useOverlay) return false;
  if (!_overlayManager) {
    Err("no performance overlay among the children");
    return false;
  }
  // Makes the overlay's object active whatever is stored; Load then decides between Enable and
  // Disable.
  _overlayManager->gameObject().SetActive(true);
  for (Module m : {Module::Fps, Module::Ram, Module::Audio, Module::Advanced})
    if (auto d = DropdownOf(m)) {
      // Options left from the template would shift the indices: with one left over, FULL would sit
      // at index 1 and be taken for TEXT.
      d->ClearOptions();
      d->AddOptions(Names(PerfOverlayBase::STATE_NAMES));
    }
  for (const auto& d : {_modulePosDropDown, _advancePosDropDown})
    if (d) {
      d->ClearOptions();
      d->AddOptions(Names(PerfOverlayBase::POSITION_NAMES));
    }
  Listen();
  _initialized = true;
  return true;
}

void PerfOverlayBridge::Listen() {
  // Each handler tests this reference when called, so it does nothing once the reference is null.
  // The subscriptions live in _listeners until OnDestroy clears them.
  engine::Ref<PerfOverlayBridge> self(this);
  for (Module m : {Module::Fps, Module::Ram, Module::Audio, Module::Advanced})
    if (auto d = DropdownOf(m))
      _listeners.push_back(d->OnValueChanged.Subscribe([self, m](int v) {
        if (self) self->OnModuleStateChanged(m, v);
      }));
  if (_modulePosDropDown)
    _listeners.push_back(_modulePosDropDown->OnValueChanged.Subscribe([self](int v) {
      if (self) self->OnModulePositionChanged(v);
    }));
  if (_advancePosDropDown)
    _listeners.push_back(_advancePosDropDown->OnValueChanged.Subscribe([self](int v) {
      if (self) self->OnAdvancePositionChanged(v);
    }));
  if (_enableMode)
    _listeners.push_back(_enableMode->OnValueChanged.Subscribe([self](bool v) {
      if (self) self->OnEnableChanged(v);
    }));
  if (_backgroundMode)
    _listeners.push_back(_backgroundMode->OnValueChanged.Subscribe([self](bool v) {
      if (self) self->OnBackgroundChanged(v);
    }));
}

// A stored value outside its list is reported and read as the first entry.
int PerfOverlayBridge::ReadChecked(const char* key, int count) const {
  // A missing key reads as 0, which is FULL for a state and TOP_RIGHT for a position. With a count
  // of 5, values 0 to 4 pass, while 5 or -1 bring the warning. The store itself keeps the bad
  // number until the next SaveAll.
  int value = _prefs->GetInt(key, 0);
  if (value >= 0 && value < count) return value;
  Warn(fmt::format("{}: {} is out of range 0..{}; using 0", key, value, count - 1));
  return 0;
}

void PerfOverlayBridge::Load() {
  if (!_prefs) return;
  // One key can stand for all eight because SaveAll writes them together.
  if (!_prefs->HasKey(BACK_PREFS)) {
    SaveAll();
    return;
  }
  _overlayManager->SetBackground(_prefs->GetInt(BACK_PREFS, 0) > 0);
  _isEnabled = _prefs->GetInt(ENABLE_PREFS, 0) > 0;
  if (_isEnabled) _overlayManager->Enable();
  else _overlayManager->Disable();
  constexpr int STATES = static_cast<int>(PerfOverlayBase::STATE_NAMES.size());
  constexpr int POSITIONS = static_cast<int>(PerfOverlayBase::POSITION_NAMES.size());
  // The range is checked before the cast, so the overlay is never handed a value that has no name
  // in the lists.
  _overlayManager->SetModulePosition(static_cast<ModulePosition>(ReadChecked(MODULE_POS_PREFS, POSITIONS)));
  _overlayManager->SetAdvancedModulePosition(static_cast<ModulePosition>(ReadChecked(ADVANCE_POS_PREFS, POSITIONS)));
  _overlayManager->SetModuleState(Module::Fps, static_cast<ModuleState>(ReadChecked(FPS_PREFS, STATES)));
  _overlayManager->SetModuleState(Module::Ram, static_cast<ModuleState>(ReadChecked(RAM_PREFS, STATES)));
  _overlayManager->SetModuleState(Module::Audio, static_cast<ModuleState>(ReadChecked(AUDIO_PREFS, STATES)));
  _overlayManager->SetModuleState(Module::Advanced, static_cast<ModuleState>(ReadChecked(ADVANCE_PREFS, STATES)));
}

// Reads the overlay rather than the store, so the switches are right even when there is no store.
// The enabled switch alone follows _isEnabled.
void PerfOverlayBridge::Show() {
  if (_enableMode) _enableMode->SetIsOn(_isEnabled, false);
  if (_backgroundMode) _backgroundMode->SetIsOn(_overlayManager->Background(), false);
  for (Module m : {Module::Fps, Module::Ram, Module::Audio, Module::Advanced})
    if (auto d = DropdownOf(m)) d->SetValue(static_cast<int>(_overlayManager->GetModuleState(m)), false);
  if (_modulePosDropDown) _modulePosDropDown->SetValue(static_cast<int>(_overlayManager->GetModulePosition()), false);
  if (_advancePosDropDown)
    _advancePosDropDown->SetValue(static_cast<int>(_overlayManager->GetAdvancedModulePosition()), false);
}

// Takes its values from the overlay and _isEnabled, so a handler must make its change first;
// called earlier, it would store the old setting.
void PerfOverlayBridge::SaveAll() {
  if (!_prefs || !_overlayManager) return;
  _prefs->SetInt(BACK_PREFS, _overlayManager->Background() ? 1 : 0);
  _prefs->SetInt(ENABLE_PREFS, _isEnabled ? 1 : 0);
  _prefs->SetInt(FPS_PREFS, static_cast<int>(_overlayManager->GetModuleState(Module::Fps)));
  _prefs->SetInt(RAM_PREFS, static_cast<int>(_overlayManager->GetModuleState(Module::Ram)));
  _prefs->SetInt(AUDIO_PREFS, static_cast<int>(_overlayManager->GetModuleState(Module::Audio)));
  _prefs->SetInt(ADVANCE_PREFS, static_cast<int>(_overlayManager->GetModuleState(Module::Advanced)));
  _prefs->SetInt(MODULE_POS_PREFS, static_cast<int>(_overlayManager->GetModulePosition()));
  _prefs->SetInt(ADVANCE_POS_PREFS, static_cast<int>(_overlayManager->GetAdvancedModulePosition()));
}

void PerfOverlayBridge::OnEnableChanged(bool on) {
  if (!_overlayManager) return;
  _isEnabled = on;
  if (on) _overlayManager->Enable();
  else _overlayManager->Disable();
  SaveAll();
}

void PerfOverlayBridge::OnBackgroundChanged(bool on) {
  if (!_overlayManager) return;
  _overlayManager->SetBackground(on);
  // PerfOverlay's SetBackground only sets a flag; this call brings the change to the panels.
  _overlayManager->RefreshAllParameters();
  SaveAll();
}

void PerfOverlayBridge::OnModuleStateChanged(Module module, int state) {
  // An index outside the list is dropped and nothing is stored, unlike ReadChecked, which falls
  // back to 0. State 4 (OFF) passes, 5 does not.
  if (!_overlayManager || state < 0 || state >= static_cast<int>(PerfOverlayBase::STATE_NAMES.size())) return;
  _overlayManager->SetModuleState(module, static_cast<ModuleState>(state));
  SaveAll();
}

void PerfOverlayBridge::OnModulePositionChanged(int position) {
  // FREE, index 4, is the last position let through.
  if (!_overlayManager || position < 0 || position >= static_cast<int>(PerfOverlayBase::POSITION_NAMES.size())) return;
  _overlayManager->SetModulePosition(static_cast<ModulePosition>(position));
  SaveAll();
}

// Works as OnModulePositionChanged does, but for the device module, whose position has its own
// key.
void PerfOverlayBridge::OnAdvancePositionChanged(int position) {
  if (!_overlayManager || position < 0 || position >= static_cast<int>(PerfOverlayBase::POSITION_NAMES.size())) return;
  _overlayManager->SetAdvancedModulePosition(static_cast<ModulePosition>(position));
  SaveAll();
}

// The result is null for a drop-down that was not set, so callers test it before use.
engine::Ref<engine::UIDropdown> PerfOverlayBridge::DropdownOf(Module module) const {
  switch (module) {
    case Module::Fps: return _fpsDropDown;
    case Module::Ram: return _ramDropDown;
    case Module::Audio: return _audioDropDown;
    case Module::Advanced: return _advanceDropDown;
  }
  return {};
}

// Covers the references ReadFields can set, so that a clone uses its own switches. The overlay is
// not among them because Awake looks it up anew.
void PerfOverlayBridge::RemapRefs(const engine::CloneMap& map) {
  map.RemapInPlace(_fpsDropDown);
  map.RemapInPlace(_ramDropDown);
  map.RemapInPlace(_audioDropDown);
  map.RemapInPlace(_advanceDropDown);
  map.RemapInPlace(_modulePosDropDown);
  map.RemapInPlace(_advancePosDropDown);
  map.RemapInPlace(_enableMode);
  map.RemapInPlace(_backgroundMode);
  map.RemapInPlace(_overlayIcon);
}

// A field added here also belongs in the copy constructor and, if it is a reference, in RemapRefs.
void PerfOverlayBridge::ReadFields(engine::TemplateFieldReader& reader) {
  reader.Field("_useOverlay", _useOverlay)
      .Field("_fpsDropDown", _fpsDropDown)
      .Field("_ramDropDown", _ramDropDown)
      .Field("_audioDropDown", _audioDropDown)
      .Field("_advanceDropDown", _advanceDropDown)
      .Field("_modulePosDropDown", _modulePosDropDown)
      .Field("_advancePosDropDown", _advancePosDropDown)
      .Field("_enableMode", _enableMode)
      .Field("_backgroundMode", _backgroundMode)
      .Field("_overlayIcon", _overlayIcon);
}

}  // namespace Quarnel::DebugTool
