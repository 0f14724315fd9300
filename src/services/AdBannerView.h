#pragma once
// The banner ad as a strip at the bottom of the screen while the network shows
// one. The screens listed in _leaveRoom and the world camera move up out of its way.
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/UIImage.h"
#include "engine/UIRectTransform.h"
#include "engine/UIView.h"

class LocalAdNetwork;
namespace engine {
class Camera;
class Canvas;
class TemplateFieldReader;
}

class AdBannerView : public engine::ComponentT<AdBannerView> {
 public:
  AdBannerView() { SetHooks(engine::HOOK_LATE_UPDATE); }
  AdBannerView(const AdBannerView& other);

  void Inject(engine::Container& container) override;
  void Awake() override;
  void LateUpdate() override;
  void RemapRefs(const engine::CloneMap& map) override;
  void ReadFields(engine::TemplateFieldReader& reader);

  bool IsVisible() const { return _shown; }

 private:
  void Apply(bool visible);
  float StripHeight();
  // Looked up once found: the strip asks for its size and canvas every frame.
  engine::Ref<engine::RectTransform> OwnRect();
  engine::Ref<engine::Canvas> ParentCanvas();

  std::vector<engine::Ref<engine::RectTransform>> _leaveRoom;
  engine::Ref<engine::UIImage> _background;
  engine::Ref<engine::UIView> _view;
  engine::Ref<LocalAdNetwork> _network;
  engine::Ref<engine::Camera> _camera;
  engine::Ref<engine::RectTransform> _ownRect;
  engine::Ref<engine::Canvas> _parentCanvas;
  bool _shown = false;
  bool _applied = false;
};
