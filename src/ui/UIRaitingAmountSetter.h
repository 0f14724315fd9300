#pragma once
// The break warning's penalty caption: the rating a broken-off match costs, with the
// rating icon.
#include "economy/Economy.h"
#include "engine/Component.h"

class UIRaitingAmountSetter : public engine::ComponentT<UIRaitingAmountSetter> {
 public:
  UIRaitingAmountSetter() { SetHooks(0); }

  void OnEnable() override;

  void SetEconomy(const Economy& economy) { _economy = economy; }
  static std::string Caption(int ratingLoseAmount);

 private:
  Economy _economy;
  bool _shown = false;
};
