/*
 * Takes one list of the views visible at construction and answers name, text and button queries
 * from it, so an instance describes that moment and must be built anew after the UI changes. Each
 * query decides ownership through the nearest enclosing view, which keeps content of hidden nested
 * views out. Label keys are worked out only once every label is known, because a key's length
 * depends on the others.
 */
#include "game/ActiveScreens.h"

#include <algorithm>
#include <map>

#include "engine/GameObject.h"
#include "engine/UIText.h"

namespace {

struct Label {
  std::vector<std::string> path;  // from the screen's object down to the label's
  std::string text;
};

// Joins the last `depth` names: for Play, Panel, Label a depth of 2 starts at index 1 and gives
// "Panel/Label". A depth beyond the path gives the whole path.
std::string KeyOf(const Label& label, size_t depth) {
  size_t first = label.path.size() > depth ? label.path.size() - depth : 0;
  std::string key;
  for (size_t i = first; i < label.path.size(); ++i) key += (key.empty() ? "" : "/") + label.path[i];
  return key;
}

// The shortest path suffix that no other label shares.
std::string UniqueKey(const std::vector<Label>& labels, size_t index) {
  const Label& label = labels[index];
  for (size_t depth = 1; depth < label.path.size(); ++depth) {
    std::string key = KeyOf(label, depth);
    bool shared = false;
    for (size_t j = 0; j < labels.size() && !shared; ++j)
      shared = j != index && KeyOf(labels[j], depth) == key;
    if (!shared) return key;
  }
  // The full path is the last resort and is not compared with the others.
  return KeyOf(label, label.path.size());
}

// Climbs from the object up to and including `top`, then reverses, so the screen's own name comes
// first.
std::vector<std::string> PathBetween(const engine::GameObject& top, const engine::GameObject& object) {
  std::vector<std::string> path;
  for (const engine::GameObject* g = &object; g; g = g->parent()) {
    path.push_back(g->name());
    if (g == &top) break;
  }
  std::reverse(path.begin(), path.end());
  return path;
}

}  // namespace

ActiveScreens::ActiveScreens(const engine::Scene& scene) {
  for (auto& view : scene.FindObjectsOfType<engine::UIView>())
    if (IsShownView(*view)) _shown.push_back(view);
}

bool ActiveScreens::IsShownView(const engine::UIView& view) {
  if (!view.gameObject().activeInHierarchy() || !view.enabled() || !view.IsShown()) return false;
  // A view inside a hidden one (one that keeps listening while hidden) is not seen.
  auto* parent = view.gameObject().parent();
  // The search starts at the parent so that the view cannot find itself and each recursion moves
  // further up.
  auto outer = parent ? parent->GetComponentInParent<engine::UIView>() : engine::Ref<engine::UIView>();
  return !outer || IsShownView(*outer);
}

std::vector<std::string> ActiveScreens::Names() const {
  std::vector<std::string> names;
  for (auto& view : _shown) names.push_back(view->gameObject().name());
  return names;
}

engine::Ref<engine::UIView> ActiveScreens::ScreenOf(const engine::GameObject& object) const {
  auto view = object.GetComponentInParent<engine::UIView>();
  if (!view) return {};
  // Only the nearest view counts: if it is hidden the result is empty, even when a view further
  // out is shown.
  return std::find(_shown.begin(), _shown.end(), view) != _shown.end() ? view : engine::Ref<engine::UIView>();
}

nlohmann::ordered_json ActiveScreens::Texts() const {
  std::vector<Label> labels;
  for (auto& view : _shown)
    for (auto& text : view->gameObject().GetComponentsInChildren<engine::UIText>()) {
      if (!text->enabled() || ScreenOf(text->gameObject()) != view) continue;  // nested views report their own
      labels.push_back({PathBetween(view->gameObject(), text->gameObject()), text->text});
    }
  nlohmann::ordered_json texts = nlohmann::ordered_json::object();
  for (size_t i = 0; i < labels.size(); ++i) texts[UniqueKey(labels, i)] = labels[i].text;
  return texts;
}

// ScreenOf rejects a match that sits in a hidden view nested inside a shown one.
engine::Ref<engine::UISelectable> ActiveScreens::FindButton(const std::string& name) const {
  for (auto& view : _shown)
    for (auto& selectable : view->gameObject().GetComponentsInChildren<engine::UISelectable>())
      if (selectable->enabled() && selectable->gameObject().name() == name && ScreenOf(selectable->gameObject()))
        return selectable;
  return {};
}
