#pragma once
// The break warning's penalty caption: the rating a broken-off match costs, with the
// rating icon.
#include <string>

#include "economy/Economy.h"
#include "engine/Component.h"

class UIRaitingAmountSetter : public engine::ComponentT<UIRaitingAmountSetter> {
 public:
  UIRaitingAmountSetter() { SetHooks(0); }

  void OnEnable() override;

  // The assembly hands the economy over after the screens are placed: a caption
  // already shown follows it.
  void SetEconomy(const Economy& economy);
  static std::string Caption(int ratingLoseAmount);

 private:
  void Show();

  Economy _economy;
  bool _shown = false;
};
