/*
 * Writes the caption each time the object is enabled, and again when the economy arrives while it
 * is active. Arriving earlier, the economy is just stored for the next enable.
 */
#include "ui/UIBreakCost.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/TemplateFieldReader.h"
#include "engine/UIText.h"

void UIBreakCost::ReadFields(engine::TemplateFieldReader& reader) { reader.Field("_stringFormat", _stringFormat); }

// Every "{0}" becomes the amount; the format is content, never a format string.
std::string UIBreakCost::Caption(const std::string& format, int ratingLoseAmount) {
  static const std::string PLACE = "{0}";
  std::string amount = std::to_string(ratingLoseAmount), caption;
  size_t from = 0;
  // For "it costs {0} rating." and 25, the first pass adds "it costs 25" and moves on to 12; the
  // tail follows after the loop. Inserted digits are never searched.
  for (size_t at = format.find(PLACE); at != std::string::npos; at = format.find(PLACE, from)) {
    caption += format.substr(from, at - from) + amount;
    from = at + PLACE.size();
  }
  return caption + format.substr(from);
}

void UIBreakCost::SetEconomy(const Economy& economy) {
  _economy = economy;
  if (isActiveAndEnabled()) Show();
}

void UIBreakCost::Show() {
  auto label = GetComponent<engine::UIText>();
  if (!label) {
    engine::Log::Warning("UIBreakCost", "no UIText on the object");
    return;
  }
  label->SetText(Caption(_stringFormat, _economy.RatingLoseAmount()));
}
