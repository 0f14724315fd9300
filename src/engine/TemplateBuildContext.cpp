/*
 * Serves one template file while it is read: turns relative paths into checked asset keys, loads
 * what they name and holds steps for later. Reference, LoadTemplate and LoadConfig go through
 * ResolveExisting first, so a bad path is reported at the JSON node passed in.
 */
#include "engine/TemplateBuildContext.h"

#include <fmt/format.h>

#include "engine/AssetLoader.h"
#include "engine/AssetPath.h"

namespace engine {

TemplateBuildContext::TemplateBuildContext(const ComponentRegistry& registry, AssetLoader& loader, std::string key)
    : _registry(registry), _loader(loader), _key(std::move(key)) {}

void TemplateBuildContext::RunAfterRefs() {
  // Moved out first, so a step that adds another doesn't disturb the loop; the added one waits for
  // the next call.
  auto steps = std::move(_afterRefs);
  _afterRefs.clear();
  for (auto& step : steps) step();
}

std::string TemplateBuildContext::ResolveExisting(const JsonNode& at, const std::string& relative) const {
  auto key = AssetPath::Resolve(_key, relative);
  if (!key) at.Fail(fmt::format("'{}' is not a file inside the content folder", relative));
  // An asset already in the cache is accepted even when the loader finds no file for it.
  if (!_loader.Exists(*key) && !_loader.IsCached(*key)) at.Fail(fmt::format("no file '{}'", _loader.FileName(*key)));
  return *key;
}

AssetReference TemplateBuildContext::Reference(const JsonNode& at, const std::string& relative) const {
  return AssetReference(ResolveExisting(at, relative));
}

std::shared_ptr<const GameObject> TemplateBuildContext::LoadTemplate(const JsonNode& at, const std::string& relative) {
  std::string key = ResolveExisting(at, relative);
  try {
    return _loader.LoadTemplateOrThrow(key);
  } catch (const AssetError& e) {
    // Raised again at the referring node, so the error points to the place that asked for the
    // asset.
    at.Fail(e.what());
  }
}

std::shared_ptr<const void> TemplateBuildContext::LoadConfig(const JsonNode& at, std::type_index type,
                                                             const std::string& relative) {
  std::string key = ResolveExisting(at, relative);
  try {
    return _loader.LoadConfigOrThrow(type, key);
  } catch (const AssetError& e) {
    at.Fail(e.what());
  }
}

}  // namespace engine
