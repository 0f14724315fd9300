/*
 * Shows a scrolling list of wrapped widgets and a set of tabs, and scales its first child up or
 * down to appear and vanish. AddWidget builds a wrapper for each widget and stacks it in the list;
 * the wrappers' on-main flags then decide which widgets GetActiveOnMainWidgets hands to the bars.
 * Showing and hiding both go through ScaleTo, which allows one animation at a time. Awake has to
 * run before the first SwitchPanel, since it records the starting tab and the authored height.
 */
#include "debugtool/FullView.h"

#include <algorithm>

#include "debugtool/WidgetSize.h"
#include "engine/Scene.h"
#include "engine/TemplateFieldReader.h"
#include "engine/Time.h"

namespace Quarnel::DebugTool {

namespace {
constexpr float WRAPPER_PADDING = 16;  // above and below the widget in its wrapper
}

void FullView::SubView::ReadFields(engine::TemplateFieldReader& reader) {
  reader.Field("Panel", Panel).Field("Button", Button).Field("Height", Height);
}

// Copies the authored fields only. The child, the wrappers, the running animation and the current
// tab belong to one instance; a copy finds its own child in Awake.
FullView::FullView(const FullView& other)
    : ComponentT(other),
      _wrapperPrefab(other._wrapperPrefab),
      _content(other._content),
      _scrollRect(other._scrollRect),
      _panels(other._panels),
      _animationDuration(other._animationDuration),
      _spacing(other._spacing) {
  SetHooks(0);
}

void FullView::Awake() {
  const auto& children = gameObject().children();
  if (!children.empty()) {
    _child = children.front().get();
    _view = _child->GetComponent<engine::RectTransform>();
  }
  if (!_panels.empty() && _panels.front().Panel) _current = _panels.front().Panel->name();
  // Kept because SwitchPanel overwrites sizeDelta.y, and a tab with Height 0 needs the original
  // back.
  if (auto rect = GetComponent<engine::RectTransform>()) _authoredHeight = rect->sizeDelta.y;
}

// Applies the current tab again on each enable; the first time that is the first panel, as chosen
// in Awake.
void FullView::OnEnable() { SwitchPanel(_current); }

// Walks all the tabs so that exactly the matching panels are active. A name that no panel has
// hides them all, so HasPanel is there to ask first.
void FullView::SwitchPanel(const std::string& panelName) {
  auto rect = GetComponent<engine::RectTransform>();
  for (const auto& panel : _panels) {
    bool chosen = panel.Panel && panel.Panel->name() == panelName;
    if (panel.Panel) panel.Panel->SetActive(chosen);
    // The current tab's own button cannot be pressed.
    if (panel.Button) panel.Button->interactable = !chosen;
    // A tab that shows things over the map (the bot debugger) leaves more of it in view.
    if (chosen && rect) rect->sizeDelta.y = panel.Height > 0 ? panel.Height : _authoredHeight;
  }
  _current = panelName;
}

bool FullView::HasPanel(const std::string& panelName) const {
  for (const auto& panel : _panels)
    if (panel.Panel && panel.Panel->name() == panelName) return true;
  return false;
}

bool FullView::IsOnMain(const Widget& widget) const {
  // Compared by identity, not by name; a widget that has no wrapper here counts as not on the bar.
  for (const auto& wrapper : _widgetWrappers)
    if (wrapper && wrapper->GetWidget().Get() == &widget) return wrapper->IsOnMain();
  return false;
}

void FullView::AddWidget(engine::Ref<Widget> widget, bool isOnMain) {
  if (!widget || !_wrapperPrefab || !_content || !scene()) {
    Err("cannot add a widget: the wrapper template or the content is missing");
    return;
  }
  engine::GameObject& object = scene()->Instantiate(*_wrapperPrefab, &_content->gameObject());
  auto wrapper = object.GetComponent<WidgetWrapper>();
  if (!wrapper) {
    Err("the wrapper template has no WidgetWrapper");
    // The instance is already in the scene at this point, so it is destroyed rather than left in
    // the list without a widget.
    scene()->Destroy(object);
    return;
  }
  // The widget is set before the layout, because LayOutWrappers asks it for its height.
  wrapper->SetWidget(widget);
  wrapper->SetIsOnMain(isOnMain);
  _widgetWrappers.push_back(wrapper);
  LayOutWrappers();
}

// Wrappers one under the other, each as tall as its widget asks.
void FullView::LayOutWrappers() {
  float y = 0;
  for (const auto& wrapper : _widgetWrappers) {
    auto rect = wrapper->GetComponent<engine::RectTransform>();
    if (!rect) continue;
    // Widgets 60 and 100 high give wrappers of 92 and 132. With a spacing of 10 the second starts
    // at -102, and the content ends up 234 high.
    float height = (wrapper->GetWidget() ? PreferredWidgetSize(wrapper->GetWidget()->gameObject()).y : 0) +
                   2 * WRAPPER_PADDING;
    rect->anchorMin = {0, 1};
    rect->anchorMax = {1, 1};
    rect->pivot = {0.5f, 1};
    rect->anchoredPosition = {0, -y};
    rect->sizeDelta = {0, height};
    y += height + _spacing;
  }
  float width = _scrollRect ? _scrollRect->GetComponent<engine::RectTransform>()->Rect().width : _content->Rect().width;
  // The gap after the last wrapper is taken off; the max keeps an empty list at 0 instead of -10.
  _content->sizeDelta = {width, std::max(0.f, y - _spacing)};
  if (_scrollRect) _scrollRect->Refresh();
}

std::vector<engine::Ref<Widget>> FullView::GetActiveOnMainWidgets() const {
  std::vector<engine::Ref<Widget>> widgets;
  for (const auto& wrapper : _widgetWrappers)
    if (wrapper && wrapper->IsOnMain() && wrapper->GetWidget()) widgets.push_back(wrapper->GetWidget());
  return widgets;
}

void FullView::ShowFull() {
  if (_child) _child->SetActive(true);
  for (const auto& wrapper : _widgetWrappers)
    if (wrapper) wrapper->Show();
  ScaleTo(1, false);
}

void FullView::ShrinkAway() { ScaleTo(0, true); }

void FullView::ScaleTo(float target, bool deactivateAtEnd) {
  // A new request replaces the running one, so a late shrink cannot switch off a panel that has
  // just been shown again.
  StopCoroutine(_animationRoutine);
  _animationRoutine = {};
  if (!_child) return;
  bool visible = _child->activeSelf();
  // Jumps to the end where no animation can run, where the duration would make Animate divide by
  // zero, or where the panel to shrink is hidden already.
  if (!isActiveAndEnabled() || _animationDuration <= 0 || (!visible && deactivateAtEnd)) {
    SetScale(target);
    if (deactivateAtEnd) _child->SetActive(false);
    return;
  }
  _animationRoutine = StartCoroutine(Animate(target, deactivateAtEnd));
}

engine::Routine FullView::Animate(float target, bool deactivateAtEnd) {
  // Starts from the present scale, so a change of direction halfway does not jump. It still takes
  // the full duration: from 0.5 to 1 in 0.1 s, the scale is 0.75 after 0.05 s.
  float start = _child->transform().localScale().x;
  float elapsed = 0;
  for (;;) {
    float t = std::clamp(elapsed / _animationDuration, 0.f, 1.f);
    SetScale(start + t * (target - start));
    if (t >= 1) break;
    co_await engine::NextFrame();
    elapsed += time().unscaledDeltaTime;
  }
  // The child is tested again because it may have gone during the waits.
  if (deactivateAtEnd && _child) _child->SetActive(false);
}

void FullView::SetScale(float scale) {
  if (!_child) return;
  engine::Vec3 current = _child->transform().localScale();
  _child->transform().SetLocalScale({scale, scale, current.z});
}

// Points the copied references at the clone's own objects. _child and _view are absent because
// Awake looks them up.
void FullView::RemapRefs(const engine::CloneMap& map) {
  map.RemapInPlace(_wrapperPrefab);
  map.RemapInPlace(_content);
  map.RemapInPlace(_scrollRect);
  for (auto& panel : _panels) {
    map.RemapInPlace(panel.Panel);
    map.RemapInPlace(panel.Button);
  }
}

void FullView::ReadFields(engine::TemplateFieldReader& reader) {
  reader.Field("_wrapperPrefab", _wrapperPrefab)
      .Field("_content", _content)
      .Field("_scrollRect", _scrollRect)
      .Field("_panels", _panels)
      .Field("_animationDuration", _animationDuration)
      .Field("_spacing", _spacing);
}

}  // namespace Quarnel::DebugTool
