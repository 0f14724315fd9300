#pragma once
// Drawable data: a sprite filling its RectTransform, tinted by `color`.
// Simple stretches the sprite; Sliced keeps the sprite's corners at their size
// (panels, buttons); Filled shows only `fillAmount` of it (bars, radial timers).
// In templates the image type is written "imageType" ("type" names the component).
#include <optional>
#include <string>
#include <string_view>

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

class TemplateFieldReader;

enum class ImageType { Simple, Sliced, Filled };
// Horizontal fills from the left (origin 0) or right (1); Vertical from the bottom
// (0) or top (1); Radial360 clockwise from the top (origin 0).
enum class FillMethod { Horizontal, Vertical, Radial360 };

class UIImage : public ComponentT<UIImage> {
 public:
  UIImage() { SetHooks(0); }

  std::string sprite = "ui/white";  // sprite name, resolved by the frontend
  Color color = Color::White();
  ImageType type = ImageType::Simple;
  FillMethod fillMethod = FillMethod::Horizontal;
  int fillOrigin = 0;
  float fillAmount = 1;
  // Sliced: the corners are drawn at the sprite's border size (canvas units) divided
  // by this, so 2 makes them half as large.
  float pixelsPerUnitMultiplier = 1;
  bool preserveAspect = false;
  // Hit testing sees the image (so it blocks the world under it); off by default so
  // that decorations never swallow touches meant for the battlefield.
  bool raycastTarget = false;

  void SetFillAmount(float amount) { fillAmount = mathf::Clamp01(amount); }

  void ReadFields(TemplateFieldReader& reader);
};

std::optional<ImageType> ParseImageType(std::string_view name);
std::optional<FillMethod> ParseFillMethod(std::string_view name);

}  // namespace engine
