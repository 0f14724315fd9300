/*
 * Backs the field reader that hands each key of a JSON object to its codec: validates the object
 * up front, reports rejected values at their own key, and at the end refuses leftovers, so
 * RejectUnknown must run after the last Field call.
 */
#include "engine/TemplateFieldReader.h"

#include <fmt/format.h>

namespace engine {

TemplateFieldReader::TemplateFieldReader(JsonNode object, TemplateBuildContext& context)
    : _object(std::move(object)), _context(context) {
  _object.Expect(_object.IsObject(), "an object");
}

TemplateFieldReader& TemplateFieldReader::Check(const std::string& key, bool valid, const std::string& message) {
  // A rejected initial value passes when its key is absent, since there is no written node to
  // blame.
  if (valid) return *this;
  if (auto node = _object.Find(key)) node->Fail(message);
  return *this;
}

std::string TemplateFieldReader::RangeMessage(double min, double max) {
  return fmt::format("must be between {:g} and {:g}", min, max);
}

void TemplateFieldReader::RejectUnknown(std::initializer_list<const char*> reserved) const {
  std::vector<std::string> keys = _known;
  keys.insert(keys.end(), reserved.begin(), reserved.end());
  _object.ExpectOnly(keys);
}

}  // namespace engine
