#pragma once
// What a player sees of the UI right now: the views that are shown ("screens"),
// their visible text labels by object name, and their buttons by object name. The
// headless runner reports these and presses buttons through them.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Scene.h"
#include "engine/UISelectable.h"
#include "engine/UIView.h"

class ActiveScreens {
 public:
  explicit ActiveScreens(const engine::Scene& scene);

  // Object names of the shown views, in scene order.
  std::vector<std::string> Names() const;
  // Every visible text label of the shown views, keyed by its object name; a name
  // used twice is told apart by its parents' names ("Play/Label" when two screens show a "Label").
  nlohmann::ordered_json Texts() const;
  // The first active, enabled selectable of that object name on a shown view.
  engine::Ref<engine::UISelectable> FindButton(const std::string& name) const;
  // The shown view an object belongs to (its nearest view), or none.
  engine::Ref<engine::UIView> ScreenOf(const engine::GameObject& object) const;

  static bool IsShownView(const engine::UIView& view);

 private:
  std::vector<engine::Ref<engine::UIView>> _shown;
};
