/*
 * The first enable starts a one-time coroutine; the scroll rect is looked up only after the wait,
 * and a missing one is passed over silently.
 */
#include "debugtool/ScrollViewLoader.h"

#include "engine/GameObject.h"
#include "engine/UIScrollRect.h"

namespace Quarnel::DebugTool {

void ScrollViewLoader::OnEnable() {
  if (_started) return;
  _started = true;
  StartCoroutine(ScrollToTop());
}

engine::Routine ScrollViewLoader::ScrollToTop() {
  co_await engine::WaitForSeconds(DELAY);
  if (auto scroll = GetComponent<engine::UIScrollRect>()) scroll->SetVerticalNormalizedPosition(1);
}

}  // namespace Quarnel::DebugTool
