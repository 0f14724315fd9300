/*
 * Flattens the canvases of a scene into one list in drawing order. FindCanvases() gathers the
 * outermost enabled canvases, which are sorted, and UIWalker then goes down each tree with a
 * WalkState that collects mapping, alpha, rotation, clipping and input flags. The state is passed
 * by value, so what a subtree changes does not reach its siblings. Layout works on unscaled rects;
 * scales enter only through the mapping to display rects.
 */
#include "engine/UIElementList.h"

#include <algorithm>

#include "engine/Scene.h"
#include "engine/UICanvasGroup.h"
#include "engine/UIHorizontalLayoutGroup.h"
#include "engine/UIRectMask.h"
#include "engine/UIRectTransform.h"

namespace engine {

namespace {

// p -> p * scale + offset: the display mapping of a subtree (scales about pivots).
struct UIMapping {
  Vec2 scale{1, 1};
  Vec2 offset{};
  Vec2 Apply(Vec2 p) const { return {p.x * scale.x + offset.x, p.y * scale.y + offset.y}; }
  UIRect Apply(const UIRect& r) const {
    // A negative scale swaps the corners, so the rect is rebuilt from their minimum and distance.
    Vec2 a = Apply(r.min()), b = Apply(Vec2{r.xMax(), r.yMax()});
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
  }
  // This mapping after scaling by `s` about `pivot`.
  UIMapping Then(Vec2 s, Vec2 pivot) const {
    // The new scale acts first, in layout units, then the outer mapping. From the identity, 0.5
    // about pivot 100 gives scale 0.5 and offset 50, so 100 stays at 100 and 200 goes to 150.
    UIMapping m;
    m.scale = {scale.x * s.x, scale.y * s.y};
    m.offset = {pivot.x * (1 - s.x) * scale.x + offset.x, pivot.y * (1 - s.y) * scale.y + offset.y};
    return m;
  }
};

struct WalkState {
  Ref<Canvas> canvas;
  UIMapping mapping;
  float alpha = 1;
  float rotation = 0;
  bool blocksRaycasts = true;
  bool interactable = true;
  bool clipped = false;
  UIRect clip;
};

UIRect Intersect(const UIRect& a, const UIRect& b) {
  // Rects that do not overlap give a width or height of 0, not a negative one.
  float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
  return {x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
}

class UIWalker {
 public:
  explicit UIWalker(std::vector<UIElement>& out) : _out(out) {}

  void Visit(const GameObject& object, const UIRect& rect, WalkState state, bool isCanvas) {
    ApplyGroup(object, state);
    auto rectTransform = object.GetComponent<RectTransform>();
    // The canvas object's own scale and rotation are left out; its rect is the root of the display
    // units.
    if (!isCanvas) {
      Vec3 s = object.transform().localScale();
      Vec2 pivot = rectTransform ? rect.PointAt(rectTransform->pivot) : rect.center();
      state.mapping = state.mapping.Then({s.x, s.y}, pivot);
      state.rotation += RotationOf(object);
    }
    // Done after the mapping so that the clip includes the object's own scale. Nested masks narrow
    // the clip, and the mask's own element is clipped too.
    if (auto mask = object.GetComponent<RectMask>(); mask && mask->enabled()) {
      UIRect shown = state.mapping.Apply(rect);
      state.clip = state.clipped ? Intersect(state.clip, shown) : shown;
      state.clipped = true;
    }
    _out.push_back(Element(object, rect, state));
    VisitChildren(object, rect, state);
  }

 private:
  static void ApplyGroup(const GameObject& object, WalkState& state) {
    auto group = object.GetComponent<CanvasGroup>();
    if (!group || !group->enabled()) return;
    state.alpha *= group->alpha;
    state.blocksRaycasts = state.blocksRaycasts && group->blocksRaycasts;
    state.interactable = state.interactable && group->interactable;
  }
  static float RotationOf(const GameObject& object) {
    float z = object.transform().localRotation().EulerAngles().z;
    // 350 degrees becomes -10, so small turns to either side add up as small numbers.
    return z > 180 ? z - 360 : z;
  }
  static UIElement Element(const GameObject& object, const UIRect& rect, const WalkState& state) {
    UIElement e;
    e.object = Ref<GameObject>(const_cast<GameObject*>(&object));
    e.canvas = state.canvas;
    e.layoutRect = rect;
    e.displayRect = state.mapping.Apply(rect);
    e.alpha = state.alpha;
    e.rotationDegrees = state.rotation;
    e.blocksRaycasts = state.blocksRaycasts;
    e.interactable = state.interactable;
    e.scale = std::abs(state.mapping.scale.y);
    e.clipped = state.clipped;
    e.clipRect = state.clip;
    return e;
  }
  void VisitChildren(const GameObject& object, const UIRect& rect, const WalkState& state) {
    std::vector<HorizontalLayoutGroup::Slot> slots;
    if (auto group = object.GetComponent<HorizontalLayoutGroup>(); group && group->enabled()) slots = group->Arrange(rect);
    for (const auto& child : object.children()) {
      if (!child->activeSelf()) continue;
      Visit(*child, ChildRect(*child, rect, slots), state, false);
    }
  }
  static UIRect ChildRect(const GameObject& child, const UIRect& parentRect,
                          const std::vector<HorizontalLayoutGroup::Slot>& slots) {
    auto rectTransform = child.GetComponent<RectTransform>();
    if (!rectTransform) return parentRect;  // plain grouping objects pass their parent's rect on
    // A slot from the layout group wins over the child's own placement; a child without a slot is
    // placed by its RectTransform.
    for (const auto& slot : slots)
      if (slot.child == rectTransform) return slot.rect;
    return rectTransform->RectIn(parentRect);
  }

  std::vector<UIElement>& _out;
};

void FindCanvases(const GameObject& object, std::vector<Ref<Canvas>>& out) {
  if (!object.activeSelf()) return;
  // A disabled canvas does not end the search, so an enabled one below it can still become a root.
  if (auto canvas = object.GetComponent<Canvas>(); canvas && canvas->enabled()) {
    out.push_back(canvas);
    return;  // a canvas inside a canvas is drawn as part of the outer one
  }
  for (const auto& child : object.children()) FindCanvases(*child, out);
}

}  // namespace

bool UIElement::Hidden() const {
  if (!clipped) return false;
  // Merely touching the clip edge counts as hidden.
  UIRect both = Intersect(displayRect, clipRect);
  return both.width <= 0 || both.height <= 0;
}

std::vector<UIElement> CollectUIElements(const Scene& scene) {
  std::vector<Ref<Canvas>> canvases;
  for (const auto& root : scene.roots()) FindCanvases(*root, canvases);
  // The stable sort is what keeps canvases of equal sortingOrder in scene order.
  std::stable_sort(canvases.begin(), canvases.end(),
                   [](const Ref<Canvas>& a, const Ref<Canvas>& b) { return a->sortingOrder < b->sortingOrder; });
  std::vector<UIElement> elements;
  UIWalker walker(elements);
  for (const auto& canvas : canvases) {
    WalkState state;
    state.canvas = canvas;
    walker.Visit(canvas->gameObject(), canvas->Rect(), state, true);
  }
  return elements;
}

}  // namespace engine
