/*
 * Keeps one current bar (_mainView) and the full panel in step with the screen mode and the
 * placing. SwitchPlacing chooses which bar is current, and SwitchMode shows or hides that bar and
 * the panel. Both store an accepted value in the preferences and then raise Changed, so listeners
 * already see the new state. Initialize replays the remembered values through these same two
 * methods, and needs Inject to have run before it if the preferences are to be used.
 */
#include "debugtool/Window.h"

#include <fmt/format.h>

#include "debugtool/DebugToolEnumNames.h"
#include "debugtool/FullView.h"
#include "debugtool/MainView.h"
#include "engine/Container.h"
#include "engine/TemplateFieldReader.h"

namespace Quarnel::DebugTool {

namespace {

// The range matches the enumerators Up (0) to Right (3); a number read from the preferences and
// cast to the enum can lie outside it.
bool IsDefined(Window::ScreenPlacing p) {
  auto v = static_cast<int32_t>(p);
  return v >= 0 && v <= 3;
}

}  // namespace

// Copies the views and the defaults only. The current bar, the preferences and the listeners of
// Changed are not taken over, so a copy needs its own Inject and Initialize.
Window::Window(const Window& other)
    : ComponentT(other),
      _upMainView(other._upMainView),
      _downMainView(other._downMainView),
      _leftMainView(other._leftMainView),
      _rightMainView(other._rightMainView),
      _fullView(other._fullView),
      _placingByDefault(other._placingByDefault),
      _screenModeByDefault(other._screenModeByDefault) {
  SetHooks(0);
}

void Window::Inject(engine::Container& container) { _prefs = container.Resolve<engine::Prefs>(); }

void Window::Initialize() {
  _mainView = _upMainView;  // left as created until a placing says otherwise
  for (const auto& bar : {_downMainView, _leftMainView, _rightMainView})
    if (bar) bar->Hide();
  if (_fullView) _fullView->Hide();
  // A stored value wins over the default, which also serves when there is no preferences store.
  int mode = _prefs ? _prefs->GetInt(LAST_SCREEN_MODE_PREFS, static_cast<int>(_screenModeByDefault))
                    : static_cast<int>(_screenModeByDefault);
  int place = _prefs ? _prefs->GetInt(LAST_SCREEN_PLACE_PREFS, static_cast<int>(_placingByDefault))
                     : static_cast<int>(_placingByDefault);
  _currentScreenMode = static_cast<ScreenMode>(mode);
  _currentScreenPlacing = static_cast<ScreenPlacing>(place);
  // A window that starts in the full panel was not opened from a bar mode, so closing it goes to
  // the shown bar.
  if (_currentScreenMode == ScreenMode::Full) _savedScreenMode = ScreenMode::Minimal;
  // The placing goes first because SwitchMode acts on _mainView: in the other order it would show
  // the upper bar instead of the remembered one.
  SwitchPlacing(_currentScreenPlacing);
  SwitchMode(_currentScreenMode);
}

engine::Ref<MainView> Window::BarOf(ScreenPlacing placing) const {
  switch (placing) {
    case ScreenPlacing::Up: return _upMainView;
    case ScreenPlacing::Down: return _downMainView;
    case ScreenPlacing::Left: return _leftMainView;
    case ScreenPlacing::Right: return _rightMainView;
  }
  // Reached only for a value outside the enum.
  return {};
}

// An undefined placing is refused (and not stored): a stored one would leave the
// window without a bar at the next start.
void Window::SwitchPlacing(ScreenPlacing placing) {
  if (!IsDefined(placing)) {
    Err(fmt::format("{} not defined", static_cast<int32_t>(placing)));
    return;
  }
  engine::Ref<MainView> bar = BarOf(placing);
  // The old bar goes now; the new one shows at the next mode switch.
  if (_mainView && bar && _mainView != bar) _mainView->Hide();
  // A placing whose bar is not set keeps the former bar in use.
  if (bar) _mainView = bar;
  _currentScreenPlacing = placing;
  Store(LAST_SCREEN_PLACE_PREFS, static_cast<int>(placing));
  Changed.Invoke();
}

void Window::SwitchMode(ScreenMode mode) {
  switch (mode) {
    case ScreenMode::Full:
      // _savedScreenMode is left alone here, so it still names the bar mode to return to.
      if (_mainView) _mainView->Hide();
      if (_fullView) _fullView->ShowFull();
      break;
    case ScreenMode::Minimal:
      _savedScreenMode = ScreenMode::Minimal;
      // The view's names differ from the window's: Minimal shows the whole bar with ShowFull, and
      // Hided collapses it with ShowMinimal.
      if (_mainView) _mainView->ShowFull();
      if (_fullView) _fullView->Hide();
      break;
    case ScreenMode::Hided:
      _savedScreenMode = ScreenMode::Hided;
      if (_mainView) _mainView->ShowMinimal();
      if (_fullView) _fullView->Hide();
      break;
    default:
      Err(fmt::format("{} not defined", static_cast<int32_t>(mode)));
      // Leaves before the mode is stored or Changed is raised, so views and preferences stay as
      // they were.
      return;
  }
  _currentScreenMode = mode;
  Store(LAST_SCREEN_MODE_PREFS, static_cast<int>(mode));
  Changed.Invoke();
}

// Steps between the two bar modes only; in the full panel this and SwitchModeDown do nothing.
void Window::SwitchModeUp() {
  if (_currentScreenMode == ScreenMode::Minimal) SwitchMode(ScreenMode::Hided);
}

void Window::SwitchModeDown() {
  if (_currentScreenMode == ScreenMode::Hided) SwitchMode(ScreenMode::Minimal);
}

void Window::RestoreView() {
  SwitchMode(_screenModeByDefault);
  SwitchPlacing(_placingByDefault);
}

void Window::Store(const char* key, int value) {
  if (_prefs) _prefs->SetInt(key, value);
}

// _mainView is absent because a copy starts without one and Initialize picks it from the remapped
// bars.
void Window::RemapRefs(const engine::CloneMap& map) {
  map.RemapInPlace(_upMainView);
  map.RemapInPlace(_downMainView);
  map.RemapInPlace(_leftMainView);
  map.RemapInPlace(_rightMainView);
  map.RemapInPlace(_fullView);
}

void Window::ReadFields(engine::TemplateFieldReader& reader) {
  reader.Field("_upMainView", _upMainView)
      .Field("_downMainView", _downMainView)
      .Field("_leftMainView", _leftMainView)
      .Field("_rightMainView", _rightMainView)
      .Field("_fullView", _fullView)
      .Field("_placingByDefault", _placingByDefault)
      .Field("_screenModeByDefault", _screenModeByDefault);
}

}  // namespace Quarnel::DebugTool
