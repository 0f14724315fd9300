/*
 * Maps names to the image type and fill method enums, and binds UIImage's fields to their template
 * keys.
 */
#include "engine/UIImage.h"

#include "engine/UIEnumNames.h"

namespace engine {

// Names must match exactly, case included: "sliced" gives nullopt, and the caller decides what an
// unknown name means. A new ImageType also needs a line here before it can be parsed by name.
std::optional<ImageType> ParseImageType(std::string_view name) {
  if (name == "Simple") return ImageType::Simple;
  if (name == "Sliced") return ImageType::Sliced;
  if (name == "Filled") return ImageType::Filled;
  return std::nullopt;
}

std::optional<FillMethod> ParseFillMethod(std::string_view name) {
  if (name == "Horizontal") return FillMethod::Horizontal;
  if (name == "Vertical") return FillMethod::Vertical;
  if (name == "Radial360") return FillMethod::Radial360;
  return std::nullopt;
}

void UIImage::ReadFields(TemplateFieldReader& reader) {
  reader.Field("sprite", sprite)
      .Field("color", color)
      .Field("imageType", type)  // "type" names the component in templates
      .Field("fillMethod", fillMethod)
      .Field("fillOrigin", fillOrigin)
      .Field("fillAmount", fillAmount)
      .Field("pixelsPerUnitMultiplier", pixelsPerUnitMultiplier)
      .Field("preserveAspect", preserveAspect)
      .Field("raycastTarget", raycastTarget);
}

}  // namespace engine
