#pragma once
// Loads templates and config assets from the content folder by key, the file's path
// inside it ("levels/level_01.json"). Templates and configs are cached per key for
// the loader's life, so every copy of a template shares its nested templates.
//
// Two paths:
//   serial  LoadTemplate / LoadConfig build at once (or answer from the cache);
//   async   LoadTemplateAsync starts an operation that completes in Tick on a later
//           frame; with workers set, the file is read and parsed off the main thread.
// Trees are always built on the main thread, whole: a template that fails anywhere
// (unknown type or field, bad value, missing file) yields an error and no object.
// Failures are logged as "[AssetLoader] file: /json/path: message".
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/AssetError.h"
#include "engine/AssetOperation.h"
#include "engine/AssetReference.h"
#include "engine/JsonNode.h"
#include "engine/Ref.h"

namespace engine {

class ComponentRegistry;
class Scene;
class TemplateBuildContext;
class WorkerPool;

class AssetLoader : public Object {
 public:
  template <typename T>
  using ConfigParser = std::function<T(const JsonNode& root, TemplateBuildContext& context)>;

  AssetLoader(const ComponentRegistry& registry, std::filesystem::path contentRoot);
  ~AssetLoader() override;

  const ComponentRegistry& Registry() const { return _registry; }
  const std::filesystem::path& ContentRoot() const { return _contentRoot; }
  // Reads and parses async loads on `pool`, which must outlive the loader.
  void SetWorkers(WorkerPool& pool) { _workers = &pool; }
  // Ticks once per frame at the end of the scene's frame.
  void AttachTo(Scene& scene);
  // Completes the operations started before the previous Tick.
  void Tick();

  // The key of a path inside the content folder, if the file exists.
  AssetResult<AssetReference> Reference(const std::string& path) const;
  bool Exists(const std::string& key) const;
  // Built already (from a file or from text), so references to it need no file.
  bool IsCached(const std::string& key) const { return _templates.count(key) || _configs.count(key); }
  // How messages name the file: the content folder as given, joined with the key.
  std::string FileName(const std::string& key) const;

  bool HasOperation(const AssetReference& reference) const;
  AssetOperation GetOperation(const AssetReference& reference) const;  // invalid when none
  // The operation of this reference, started now when there is none yet.
  AssetOperation LoadTemplateAsync(const AssetReference& reference);

  AssetResult<TemplatePtr> LoadTemplate(const std::string& key);
  // A template from text, cached under `key` (used by tools and tests).
  AssetResult<TemplatePtr> LoadTemplateText(const std::string& text, const std::string& key);

  template <typename T>
  void RegisterConfig(ConfigParser<T> parse) {
    _configParsers[std::type_index(typeid(T))] = [parse = std::move(parse)](const JsonNode& root,
                                                                          TemplateBuildContext& context) {
      return std::shared_ptr<const void>(std::make_shared<const T>(parse(root, context)));
    };
  }
  template <typename T>
  AssetResult<std::shared_ptr<const T>> LoadConfig(const std::string& key) {
    auto loaded = LoadConfigLogged(std::type_index(typeid(T)), key);
    if (!loaded.Ok()) return AssetResult<std::shared_ptr<const T>>::Failure(loaded.Error);
    return AssetResult<std::shared_ptr<const T>>::Success(std::static_pointer_cast<const T>(*loaded.Value));
  }

  // For the reading of templates: nested loads throw AssetError.
  TemplatePtr LoadTemplateOrThrow(const std::string& key);
  std::shared_ptr<const void> LoadConfigOrThrow(std::type_index type, const std::string& key);

 private:
  using ErasedParser = std::function<std::shared_ptr<const void>(const JsonNode&, TemplateBuildContext&)>;
  struct CachedConfig {
    std::type_index Type;
    std::shared_ptr<const void> Value;
  };

  std::string NormalizedOrThrow(const std::string& key) const;
  TemplatePtr BuildTemplate(const nlohmann::json& json, const std::string& key);
  std::shared_ptr<const void> BuildConfig(const ErasedParser& parse, const nlohmann::json& json,
                                          const std::string& key);
  AssetResult<std::shared_ptr<const void>> LoadConfigLogged(std::type_index type, const std::string& key);
  void StartRead(const std::shared_ptr<AssetOperationState>& state);
  void Complete(const std::shared_ptr<AssetOperationState>& state);
  TemplatePtr CompletedResult(AssetOperationState& state);
  // Guards against a template that contains itself through its references.
  class BuildGuard;

  const ComponentRegistry& _registry;
  std::filesystem::path _contentRoot;
  WorkerPool* _workers = nullptr;
  uint64_t _ticks = 0;
  std::unordered_map<std::string, TemplatePtr> _templates;
  std::unordered_map<std::string, CachedConfig> _configs;
  std::unordered_map<std::type_index, ErasedParser> _configParsers;
  std::map<std::string, std::shared_ptr<AssetOperationState>> _operations;
  std::vector<std::shared_ptr<AssetOperationState>> _pending;  // start order
  std::vector<std::string> _building;                           // keys being built, outermost first
};

}  // namespace engine
