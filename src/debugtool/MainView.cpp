/*
 * Lays the widgets that FullView marks as on-main along a bar and slides the bar between its
 * docked position and one just off its edge. Both show methods activate the child, pull the
 * widgets in and then start a slide; Hide switches the child off at once. The bar keeps no widget
 * list of its own, so a change in FullView's choice appears at the next show. Awake must find the
 * moving child first, as the slides do nothing without it.
 */
#include "debugtool/MainView.h"

#include <algorithm>

#include "debugtool/DebugToolEnumNames.h"
#include "debugtool/FullView.h"
#include "debugtool/WidgetSize.h"
#include "engine/Scene.h"
#include "engine/TemplateFieldReader.h"
#include "engine/Time.h"

namespace Quarnel::DebugTool {

// Copies the authored fields only; the child, its rect and the running slide are left for the
// copy's own Awake and slides.
MainView::MainView(const MainView& other)
    : ComponentT(other),
      _content(other._content),
      _orientation(other._orientation),
      _fullView(other._fullView),
      _isReversed(other._isReversed),
      _scrollRect(other._scrollRect),
      _animationDuration(other._animationDuration),
      _spacing(other._spacing) {
  SetHooks(0);
}

void MainView::Awake() {
  const auto& children = gameObject().children();
  if (children.empty()) {
    Err("a bar needs a child to move");
    return;
  }
  _child = children.front().get();
  _view = _child->GetComponent<engine::RectTransform>();
  // The bar starts folded, so the first ShowFull slides it in.
  if (_view) _view->anchoredPosition = CollapsedPosition();
}

int MainView::WidgetsLen() const { return _fullView ? _fullView->WidgetsLen() : 0; }

// The docked place is {0, 0}, and this is the offset from it. A horizontal bar 80 high gives {0,
// 80}, or {0, -80} reversed; a vertical one 120 wide gives {-120, 0}, or {120, 0} reversed.
engine::Vec2 MainView::CollapsedPosition() const {
  if (!_view) return {};
  engine::UIRect rect = _view->Rect();
  float sign = _isReversed ? -1.f : 1.f;
  if (_orientation == OrientationMode::Vert) return {-rect.width * sign, 0};
  return {0, rect.height * sign};
}

void MainView::ShowFull() {
  if (_child) _child->SetActive(true);
  MoveWidgetsIn();
  SlideTo({0, 0});
}

void MainView::ShowMinimal() {
  if (_child) _child->SetActive(true);
  // The widgets are placed even though the bar ends up folded, so they are already there when it
  // slides back.
  MoveWidgetsIn();
  SlideTo(CollapsedPosition());
}

void MainView::Hide() {
  // Stops a slide midway and leaves the position as it is; the next show continues from there.
  StopCoroutine(_animationRoutine);
  if (_child) _child->SetActive(false);
}

// Lays the on-main widgets out in a row or a column inside the bar's scroll content.
void MainView::MoveWidgetsIn() {
  if (!_content || !_fullView) return;
  engine::UIRect viewport = _scrollRect ? _scrollRect->GetComponent<engine::RectTransform>()->Rect() : _content->Rect();
  bool row = _orientation == OrientationMode::Hor;
  float offset = 0;
  for (const auto& widget : _fullView->GetActiveOnMainWidgets()) {
    engine::GameObject& object = widget->gameObject();
    // This moves the widget object itself, not a copy, so a widget sits in one view at a time: the
    // last one that took it.
    object.SetParent(&_content->gameObject(), false);
    // Clears any scale left from the widget's former place.
    object.transform().SetLocalScale(engine::Vec3::One());
    engine::Vec2 size = PreferredWidgetSize(object);
    auto rect = object.GetComponent<engine::RectTransform>();
    if (!rect) continue;
    if (row) {
      // Anchored over the full height with a sizeDelta.y of 0, each widget fills the bar across
      // and keeps its preferred width along it. The column branch does the same with the axes
      // swapped.
      rect->anchorMin = {0, 0};
      rect->anchorMax = {0, 1};
      rect->pivot = {0, 0.5f};
      rect->anchoredPosition = {offset, 0};
      rect->sizeDelta = {size.x, 0};
      offset += size.x + _spacing;
    } else {
      rect->anchorMin = {0, 1};
      rect->anchorMax = {1, 1};
      rect->pivot = {0.5f, 1};
      rect->anchoredPosition = {0, -offset};
      rect->sizeDelta = {0, size.y};
      offset += size.y + _spacing;
    }
  }
  // Widths 100 and 60 with a spacing of 12 put the second widget at 112 and make the length 172,
  // without a trailing gap. An empty bar gets 0.
  float length = std::max(0.f, offset - _spacing);
  _content->sizeDelta = row ? engine::Vec2{length, viewport.height} : engine::Vec2{viewport.width, length};
  if (_scrollRect) _scrollRect->Refresh();
}

void MainView::SlideTo(engine::Vec2 target) {
  StopCoroutine(_animationRoutine);
  _animationRoutine = {};
  if (!_view) return;
  // An inactive bar is placed at once rather than by a coroutine, and a duration of 0 never
  // reaches the division in Animate.
  if (!isActiveAndEnabled() || _animationDuration <= 0) {
    _view->anchoredPosition = target;
    return;
  }
  _animationRoutine = StartCoroutine(Animate(target));
}

engine::Routine MainView::Animate(engine::Vec2 target) {
  // Starts from wherever the last slide was stopped, so a reversal does not jump.
  engine::Vec2 start = _view->anchoredPosition;
  float elapsed = 0;
  for (;;) {
    float t = std::clamp(elapsed / _animationDuration, 0.f, 1.f);
    // The view is tested on each pass, since it may vanish between frames.
    if (_view) _view->anchoredPosition = {start.x + t * (target.x - start.x), start.y + t * (target.y - start.y)};
    if (t >= 1) co_return;
    co_await engine::NextFrame();
    elapsed += time().unscaledDeltaTime;
  }
}

// Redirects the authored references to the clone's objects, so a copied bar does not fill the
// original's content.
void MainView::RemapRefs(const engine::CloneMap& map) {
  map.RemapInPlace(_content);
  map.RemapInPlace(_fullView);
  map.RemapInPlace(_scrollRect);
}

void MainView::ReadFields(engine::TemplateFieldReader& reader) {
  reader.Field("_content", _content)
      .Field("_orientation", _orientation)
      .Field("_fullView", _fullView)
      .Field("_isReversed", _isReversed)
      .Field("_scrollRect", _scrollRect)
      .Field("_animationDuration", _animationDuration)
      .Field("_spacing", _spacing);
}

}  // namespace Quarnel::DebugTool
