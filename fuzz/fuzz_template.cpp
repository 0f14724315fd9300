// The template and component loader on a level file: the text is read as
// levels/fuzz.json inside the shipped content (so it may instance the real buildings),
// built whole or refused with an AssetError, and a built level is checked by the
// validator's level rules.
#include "FuzzSupport.h"
#include "engine/AssetLoader.h"
#include "engine/ComponentRegistry.h"
#include "game/ContentValidator.h"
#include "game/GameComponents.h"
#include "match/LevelInfo.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::SilenceLog();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  engine::ComponentRegistry registry;
  RegisterAllComponents(registry);
  engine::AssetLoader loader(registry, fuzz::ContentDir());
  auto built = loader.LoadTemplateText(fuzz::Text(data, size), "levels/fuzz.json");
  if (built.Ok() && (*built.Value)->GetComponent<LevelInfo>())
    ContentValidator::CheckLevel(**built.Value, "levels/fuzz.json");
  return 0;
}
