/*
 * Writes the rating penalty into the text on its own object, first when enabled and again whenever
 * the economy is replaced.
 */
#include "ui/UIRaitingAmountSetter.h"

#include <fmt/format.h>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/UIText.h"

// The minus is part of the text, so the amount is passed as a positive number: 15 gives
// "-15<sprite=0>".
std::string UIRaitingAmountSetter::Caption(int ratingLoseAmount) {
  return fmt::format("-{}<sprite=0>", ratingLoseAmount);
}

void UIRaitingAmountSetter::OnEnable() {
  if (_shown) return;
  _shown = true;
  Show();
}

void UIRaitingAmountSetter::SetEconomy(const Economy& economy) {
  _economy = economy;
  if (_shown) Show();
}

void UIRaitingAmountSetter::Show() {
  auto label = GetComponent<engine::UIText>();
  if (!label) {
    engine::Log::Warning("UIRaitingAmountSetter", "no UIText on the object");
    return;
  }
  label->SetText(Caption(_economy.RatingLoseAmount()));
}
