/*
 * Binds LayoutElement's fields to template keys, so a template can set the widths and preferred
 * height that HorizontalLayoutGroup::Arrange reads.
 */
#include "engine/UILayoutElement.h"

#include "engine/TemplateFieldReader.h"

namespace engine {

void LayoutElement::ReadFields(TemplateFieldReader& reader) {
  reader.Field("ignoreLayout", ignoreLayout)
      .Field("minWidth", minWidth)
      .Field("preferredWidth", preferredWidth)
      .Field("flexibleWidth", flexibleWidth)
      .Field("minHeight", minHeight)
      .Field("preferredHeight", preferredHeight)
      .Field("flexibleHeight", flexibleHeight);
}

}  // namespace engine
