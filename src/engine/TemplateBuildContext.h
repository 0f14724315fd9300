#pragma once
// What the reading of one template file needs besides its JSON: the component
// registry, the loader for the assets it refers to (by paths relative to the file)
// and the in-template references still waiting for the tree to be complete.
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/AssetReference.h"
#include "engine/JsonNode.h"
#include "engine/TemplateRefs.h"

namespace engine {

class AssetLoader;
class ComponentRegistry;
class GameObject;

class TemplateBuildContext {
 public:
  TemplateBuildContext(const ComponentRegistry& registry, AssetLoader& loader, std::string key);

  const ComponentRegistry& Registry() const { return _registry; }
  const std::string& Key() const { return _key; }
  TemplateRefs& Refs() { return _refs; }
  // Runs once the whole tree is read and its references are resolved, in the order
  // added; a template that fails never runs them.
  void AfterRefs(std::function<void()> step) { _afterRefs.push_back(std::move(step)); }
  void RunAfterRefs();

  // The key of `relative` seen from this file; throws at `at` when it leaves the
  // content folder or names no file.
  std::string ResolveExisting(const JsonNode& at, const std::string& relative) const;
  AssetReference Reference(const JsonNode& at, const std::string& relative) const;
  // Another template or config asset, built now or taken from the loader's cache;
  // its own errors come back as an error at `at`.
  std::shared_ptr<const GameObject> LoadTemplate(const JsonNode& at, const std::string& relative);
  template <typename T>
  std::shared_ptr<const T> LoadConfig(const JsonNode& at, const std::string& relative) {
    return std::static_pointer_cast<const T>(LoadConfig(at, std::type_index(typeid(T)), relative));
  }

 private:
  std::shared_ptr<const void> LoadConfig(const JsonNode& at, std::type_index type, const std::string& relative);

  const ComponentRegistry& _registry;
  AssetLoader& _loader;
  std::string _key;
  TemplateRefs _refs;
  std::vector<std::function<void()>> _afterRefs;
};

}  // namespace engine
