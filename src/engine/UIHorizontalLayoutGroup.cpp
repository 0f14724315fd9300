/*
 * Lays out a row in two passes, widths first and then positions. Arrange gathers the children that
 * Drives accepts, turns each one's LayoutElement into a width request, and lets ShareWidths settle
 * the widths against the room left after padding and gaps. It then walks left to right handing out
 * rectangles. Nothing is cached, so a call reflects the fields and children as they are at that
 * moment.
 */
#include "engine/UIHorizontalLayoutGroup.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/UIEnumNames.h"
#include "engine/UILayoutElement.h"

namespace engine {

namespace {

struct WidthAsk {
  float min = 0;
  float preferred = 0;
  float flexible = 0;
};

bool IgnoresLayout(const GameObject& child) {
  auto element = child.GetComponent<LayoutElement>();
  return element && element->enabled() && element->ignoreLayout;
}

float Set(float value, float fallback) { return value >= 0 ? value : fallback; }

float SumOf(const std::vector<WidthAsk>& asks, float WidthAsk::*part) {
  float sum = 0;
  for (const auto& ask : asks) sum += ask.*part;
  return sum;
}

// Unity-style sharing: shrink from preferred toward min, or share the extra by flexibility.
std::vector<float> ShareWidths(const std::vector<WidthAsk>& asks, float available) {
  float sumMin = SumOf(asks, &WidthAsk::min);
  float sumPreferred = SumOf(asks, &WidthAsk::preferred);
  float sumFlexible = SumOf(asks, &WidthAsk::flexible);
  std::vector<float> widths;
  widths.reserve(asks.size());
  // Two children with min 50 and preferred 100 in 150 units give t = (150 - 100) / (200 - 100) =
  // 0.5, so each gets 75. Below the summed minimums t stays at 0 and the row overflows.
  if (available < sumPreferred) {
    float range = sumPreferred - sumMin;
    // A zero range would divide by zero; t = 0 then yields the minimums.
    float t = range > 0 ? mathf::Clamp01((available - sumMin) / range) : 0;
    for (const auto& ask : asks) widths.push_back(mathf::Lerp(ask.min, ask.preferred, t));
    return widths;
  }
  float extra = available - sumPreferred;
  // With 40 units extra and flexibilities 1 and 3, the children gain 10 and 30. With no
  // flexibility the extra stays unused, and Arrange spends it on alignment.
  for (const auto& ask : asks)
    widths.push_back(ask.preferred + (sumFlexible > 0 ? extra * ask.flexible / sumFlexible : 0));
  return widths;
}

}  // namespace

void UIPadding::ReadFields(TemplateFieldReader& reader) {
  reader.Field("left", left).Field("right", right).Field("top", top).Field("bottom", bottom);
}

bool HorizontalLayoutGroup::Drives(const RectTransform& child) const {
  const GameObject& object = child.gameObject();
  return object.parent() == &gameObject() && object.activeSelf() && !IgnoresLayout(object);
}

std::vector<Ref<RectTransform>> HorizontalLayoutGroup::LaidOutChildren() const {
  std::vector<Ref<RectTransform>> children;
  for (const auto& child : gameObject().children())
    if (auto rect = child->GetComponent<RectTransform>(); rect && Drives(*rect)) children.push_back(rect);
  return children;
}

std::vector<HorizontalLayoutGroup::Slot> HorizontalLayoutGroup::Arrange(const UIRect& ownRect) const {
  auto children = LaidOutChildren();
  if (children.empty()) return {};
  UIRect inner{ownRect.x + padding.left, ownRect.y + padding.bottom, ownRect.width - padding.left - padding.right,
               ownRect.height - padding.top - padding.bottom};
  std::vector<WidthAsk> asks;
  for (const auto& child : children) {
    auto element = child->GetComponent<LayoutElement>();
    // Stands in for a missing LayoutElement: its negative defaults all read as "not set" below.
    LayoutElement none;
    const LayoutElement& e = element ? *element : none;
    WidthAsk ask;
    ask.min = Set(e.minWidth, 0);
    float ownWidth = childControlWidth ? 0 : child->sizeDelta.x;
    // Preferred never drops below min, which keeps the range in ShareWidths from going negative.
    ask.preferred = std::max(ask.min, Set(e.preferredWidth, ownWidth));
    ask.flexible = childControlWidth ? Set(e.flexibleWidth, 0) : 0;
    // Raised to at least 1 rather than set to 1, so a child asking for 2 still gets twice the
    // share of one that asks for nothing.
    if (childControlWidth && childForceExpandWidth) ask.flexible = std::max(ask.flexible, 1.f);
    asks.push_back(ask);
  }
  // The early return for an empty list matters here, because size() - 1 on an unsigned zero would
  // wrap around.
  float gaps = spacing * static_cast<float>(children.size() - 1);
  auto widths = ShareWidths(asks, inner.width - gaps);
  float used = gaps;
  for (float w : widths) used += w;
  // An overflowing row has its slack held at 0, so it starts at the left padding whatever the
  // alignment and spills to the right.
  float x = inner.x + std::max(0.f, inner.width - used) * HorizontalFactor(childAlignment);

  std::vector<Slot> slots;
  for (size_t i = 0; i < children.size(); ++i) {
    auto element = children[i]->GetComponent<LayoutElement>();
    float height = inner.height;
    if (!childControlHeight) height = children[i]->sizeDelta.y;
    else if (!childForceExpandHeight && element && element->preferredHeight >= 0) height = element->preferredHeight;
    float y = inner.y + (inner.height - height) * VerticalFactor(childAlignment);
    slots.push_back({children[i], {x, y, widths[i], height}});
    x += widths[i] + spacing;
  }
  return slots;
}

void HorizontalLayoutGroup::ReadFields(TemplateFieldReader& reader) {
  reader.Field("padding", padding)
      .Field("spacing", spacing)
      .Field("childAlignment", childAlignment)
      .Field("childControlWidth", childControlWidth)
      .Field("childControlHeight", childControlHeight)
      .Field("childForceExpandWidth", childForceExpandWidth)
      .Field("childForceExpandHeight", childForceExpandHeight);
}

}  // namespace engine
