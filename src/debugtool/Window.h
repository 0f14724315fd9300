#pragma once
// The debug window: three screen modes (the bar collapsed to its edge, the bar shown,
// the full panel) and four placements of the bar, both remembered in the preferences
// store ("LastScreenMode", "LastScreenPlace"). Closing the full panel goes back to the
// bar mode it was opened from (SavedScreenMode).
#include <cstdint>

#include "debugtool/DebugToolBehaviour.h"
#include "engine/Prefs.h"
#include "engine/UIFreshEvent.h"
#include "extensions/DebugMarked.h"

namespace Quarnel::DebugTool {

class FullView;
class MainView;

class Window : public engine::ComponentT<Window, DebugToolBehaviour>, public DebugMarked<Window> {
 public:
  enum class ScreenMode : int32_t { Hided = 0, Minimal = 1, Full = 2 };
  enum class ScreenPlacing : int32_t { Up = 0, Down = 1, Left = 2, Right = 3 };

  static constexpr const char* LAST_SCREEN_MODE_PREFS = "LastScreenMode";
  static constexpr const char* LAST_SCREEN_PLACE_PREFS = "LastScreenPlace";

  Window() { SetHooks(0); }
  Window(const Window& other);

  // After every placement or mode change.
  engine::UIFreshEvent<> Changed;

  ScreenMode CurrentScreenMode() const { return _currentScreenMode; }
  ScreenPlacing CurrentScreenPlacing() const { return _currentScreenPlacing; }
  ScreenMode SavedScreenMode() const { return _savedScreenMode; }
  const engine::Ref<MainView>& CurrentBar() const { return _mainView; }
  const engine::Ref<FullView>& GetFullView() const { return _fullView; }

  void Initialize();
  void SwitchPlacing(ScreenPlacing placing);
  void SwitchMode(ScreenMode mode);
  void SwitchModeUp();
  void SwitchModeDown();
  void RestoreView();

  // The window's own control: back to the default mode and placing.
  static DebugMarkList MarkedMembers() {
    return {DebugMark::Method(DT_MEMBER(RestoreView), DTButton("Restore view", false))};
  }

  void Inject(engine::Container& container) override;
  void RemapRefs(const engine::CloneMap& map) override;
  void ReadFields(engine::TemplateFieldReader& reader);

 private:
  engine::Ref<MainView> BarOf(ScreenPlacing placing) const;
  void Store(const char* key, int value);

  ScreenMode _currentScreenMode = ScreenMode::Minimal;
  ScreenPlacing _currentScreenPlacing = ScreenPlacing::Up;
  ScreenMode _savedScreenMode = ScreenMode::Minimal;
  engine::Ref<MainView> _upMainView;
  engine::Ref<MainView> _downMainView;
  engine::Ref<MainView> _leftMainView;
  engine::Ref<MainView> _rightMainView;
  engine::Ref<FullView> _fullView;
  ScreenPlacing _placingByDefault = ScreenPlacing::Up;
  ScreenMode _screenModeByDefault = ScreenMode::Minimal;
  engine::Ref<MainView> _mainView;
  engine::Ref<engine::Prefs> _prefs;
};

}  // namespace Quarnel::DebugTool
