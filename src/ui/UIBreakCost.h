#pragma once
// The leave question's warning: what a Break costs, from the economy's amount
// ("{0}" in the format is the rating a broken-off match takes). The assembly hands
// the economy over once the screens are placed.
#include <string>

#include "economy/Economy.h"
#include "engine/Component.h"

namespace engine {
class TemplateFieldReader;
}

class UIBreakCost : public engine::ComponentT<UIBreakCost> {
 public:
  static constexpr const char* DEFAULT_FORMAT = "Leaving now counts as a break:\nit costs {0} rating.";

  UIBreakCost() { SetHooks(0); }
  UIBreakCost(const UIBreakCost& other) : ComponentT(other), _stringFormat(other._stringFormat) { SetHooks(0); }

  void OnEnable() override { Show(); }
  void ReadFields(engine::TemplateFieldReader& reader);

  void SetEconomy(const Economy& economy);
  static std::string Caption(const std::string& format, int ratingLoseAmount);

 private:
  void Show();

  std::string _stringFormat = DEFAULT_FORMAT;
  Economy _economy;
};
