/*
 * Shows or hides the banner strip to match the ad network's state and makes room for it in the
 * layout and the camera. LateUpdate polls the network each frame; Apply turns the strip's height
 * into offsets for the listed rects and an inset for the camera.
 */
#include "services/AdBannerView.h"

#include "engine/Camera.h"
#include "engine/Container.h"
#include "engine/TemplateFieldReader.h"
#include "engine/UICanvas.h"
#include "services/LocalAdNetwork.h"

// Only the template fields are copied; the services, the view and the cached lookups are found
// afresh by the copy.
AdBannerView::AdBannerView(const AdBannerView& other)
    : ComponentT(other), _leaveRoom(other._leaveRoom), _background(other._background) {
  SetHooks(engine::HOOK_LATE_UPDATE);
}

void AdBannerView::ReadFields(engine::TemplateFieldReader& reader) {
  reader.Field("_leaveRoom", _leaveRoom).Field("_background", _background);
}

void AdBannerView::RemapRefs(const engine::CloneMap& map) {
  for (auto& rect : _leaveRoom) map.RemapInPlace(rect);
  map.RemapInPlace(_background);
}

void AdBannerView::Inject(engine::Container& container) {
  _network = container.Resolve<LocalAdNetwork>();
  _camera = container.Resolve<engine::Camera>();
}

void AdBannerView::Awake() {
  _view = GetComponent<engine::UIView>();
  if (_view) _view->Hide(true);  // hidden until a banner loads; the object keeps listening
}

engine::Ref<engine::RectTransform> AdBannerView::OwnRect() {
  if (!_ownRect) _ownRect = GetComponent<engine::RectTransform>();
  return _ownRect;
}

engine::Ref<engine::Canvas> AdBannerView::ParentCanvas() {
  if (!_parentCanvas) _parentCanvas = gameObject().GetComponentInParent<engine::Canvas>();
  return _parentCanvas;
}

float AdBannerView::StripHeight() {
  auto rect = OwnRect();
  return rect ? rect->sizeDelta.y : 0.f;
}

// After Update, so a banner that loaded this frame is drawn with room made for it.
void AdBannerView::LateUpdate() {
  bool visible = _network && _network->BannerVisible() && _network->BannerPlace() == BannerPosition::BottomCenter;
  if (visible && _background) _background->color = _network->BannerColor();
  // _applied is false on the first frame, which forces one full pass even though _shown already
  // starts as false.
  if (_applied && visible == _shown) {
    if (visible && _camera) Apply(true);  // the canvas height follows the window
    return;
  }
  _applied = true;
  _shown = visible;
  if (_view) visible ? _view->Show(true) : _view->Hide(true);
  Apply(visible);
}

void AdBannerView::Apply(bool visible) {
  float height = visible ? StripHeight() : 0.f;
  for (auto& rect : _leaveRoom) {
    if (!rect) continue;
    // For a vertically stretched rect with a centred pivot, a strip of 100 shrinks the height by
    // 100 and moves the centre up 50, so the bottom rises by 100 and the top stays put. A height
    // of 0 resets both values.
    rect->sizeDelta.y = -height;
    rect->anchoredPosition.y = height / 2;
  }
  auto canvas = ParentCanvas();
  float canvasHeight = canvas ? canvas->Size().y : 0.f;
  // The inset is a fraction of the canvas height: 100 of 1000 gives 0.1. With no canvas or a zero
  // height it is 0, which avoids a division by zero.
  if (_camera) _camera->bottomInset = canvasHeight > 0 ? height / canvasHeight : 0.f;
}
