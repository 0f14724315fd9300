/*
 * Builds templates and configs from JSON and caches them by normalized key. The serial and async
 * paths meet in BuildTemplate, which may come back into the loader for nested references;
 * _building holds the chain of keys under way so that a cycle is caught. Inner calls throw
 * AssetError, and the outer entry points turn it into a logged result. Async operations wait in
 * _pending until Tick completes them, so loads finish only while Tick is being called.
 */
#include "engine/AssetLoader.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/AssetPath.h"
#include "engine/JsonText.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/TemplateBuildContext.h"
#include "engine/TemplateBuilder.h"
#include "engine/WorkerPool.h"

namespace engine {

namespace {
constexpr const char* SOURCE = "AssetLoader";
}

// Holds a key in the chain for the length of one build. If a.json refers to b.json and that refers
// back to a.json, the third guard throws with the path "a.json -> b.json -> a.json".
class AssetLoader::BuildGuard {
 public:
  BuildGuard(AssetLoader& loader, const std::string& key) : _loader(loader) {
    auto& chain = loader._building;
    if (std::find(chain.begin(), chain.end(), key) != chain.end()) {
      std::string path;
      for (const auto& k : chain) path += k + " -> ";
      throw AssetError(fmt::format("{}: refers back to itself: {}{}", loader.FileName(key), path, key));
    }
    // Pushed only after the check: a constructor that throws gets no destructor call, so a key
    // added earlier would stay in the chain.
    chain.push_back(key);
  }
  // Guards are locals of nested calls and end in reverse order, so the last key is this guard's
  // own.
  ~BuildGuard() { _loader._building.pop_back(); }
  BuildGuard(const BuildGuard&) = delete;
  BuildGuard& operator=(const BuildGuard&) = delete;

 private:
  AssetLoader& _loader;
};

AssetLoader::AssetLoader(const ComponentRegistry& registry, std::filesystem::path contentRoot)
    : _registry(registry), _contentRoot(std::move(contentRoot)) {}

AssetLoader::~AssetLoader() {
  // No reads left running behind the loader's back.
  for (auto& state : _pending)
    if (state->Task.IsValid()) state->Task.Wait();
}

void AssetLoader::AttachTo(Scene& scene) {
  // The scene may outlive the loader, so the system holds the life token by value and checks it
  // before touching `this`.
  scene.AddLateSystem([life = Life(), this](Scene&) {
    if (life->alive) Tick();
  });
}

std::string AssetLoader::FileName(const std::string& key) const { return (_contentRoot / key).generic_string(); }

bool AssetLoader::Exists(const std::string& key) const {
  // With the error code, a file system failure reads as "no such file" and does not throw.
  std::error_code ec;
  return std::filesystem::is_regular_file(_contentRoot / key, ec);
}

// Both caches are filled under this form of the key, so two spellings of one path share an entry.
std::string AssetLoader::NormalizedOrThrow(const std::string& key) const {
  auto normal = AssetPath::Normalize(key);
  if (!normal) throw AssetError(fmt::format("'{}' is not a file inside the content folder", key));
  return *normal;
}

AssetResult<AssetReference> AssetLoader::Reference(const std::string& path) const {
  auto normal = AssetPath::Normalize(path);
  if (!normal) return AssetResult<AssetReference>::Failure(fmt::format("'{}' is not a file inside the content folder", path));
  if (!Exists(*normal)) return AssetResult<AssetReference>::Failure(fmt::format("{}: no such file", FileName(*normal)));
  return AssetResult<AssetReference>::Success(AssetReference(*normal));
}

TemplatePtr AssetLoader::BuildTemplate(const nlohmann::json& json, const std::string& key) {
  BuildGuard guard(*this, key);
  TemplateBuildContext context(_registry, *this, key);
  TemplateBuilder builder(context);
  TemplatePtr built = builder.Build(JsonNode(json, FileName(key)));
  // Stored only once the whole tree is built; a build that throws leaves this key's entry as it
  // was.
  _templates[key] = built;
  return built;
}

TemplatePtr AssetLoader::LoadTemplateOrThrow(const std::string& rawKey) {
  std::string key = NormalizedOrThrow(rawKey);
  if (auto it = _templates.find(key); it != _templates.end()) return it->second;
  std::string fileName = FileName(key);
  return BuildTemplate(JsonText::ParseFile(_contentRoot / key, fileName), key);
}

AssetResult<TemplatePtr> AssetLoader::LoadTemplate(const std::string& key) {
  try {
    return AssetResult<TemplatePtr>::Success(LoadTemplateOrThrow(key));
  } catch (const AssetError& e) {
    Log::Error(SOURCE, e.what());
    return AssetResult<TemplatePtr>::Failure(e.what());
  }
}

// Does not ask the cache first: the text is built each time and replaces what the key held.
AssetResult<TemplatePtr> AssetLoader::LoadTemplateText(const std::string& text, const std::string& rawKey) {
  try {
    std::string key = NormalizedOrThrow(rawKey);
    return AssetResult<TemplatePtr>::Success(BuildTemplate(JsonText::Parse(text, FileName(key)), key));
  } catch (const AssetError& e) {
    Log::Error(SOURCE, e.what());
    return AssetResult<TemplatePtr>::Failure(e.what());
  }
}

std::shared_ptr<const void> AssetLoader::BuildConfig(const ErasedParser& parse, const nlohmann::json& json,
                                                     const std::string& key) {
  BuildGuard guard(*this, key);
  TemplateBuildContext context(_registry, *this, key);
  try {
    return parse(JsonNode(json, FileName(key)), context);
  } catch (const AssetError&) {
    throw;
  } catch (const std::exception& e) {
    // Parsers written on other helpers report with their own exception types.
    throw AssetError(e.what());
  }
}

std::shared_ptr<const void> AssetLoader::LoadConfigOrThrow(std::type_index type, const std::string& rawKey) {
  std::string key = NormalizedOrThrow(rawKey);
  if (auto it = _configs.find(key); it != _configs.end()) {
    // The cached value has lost its type, and LoadConfig casts it back to T unchecked; this
    // comparison is what makes that cast valid.
    if (it->second.Type != type) throw AssetError(fmt::format("{}: already loaded as another config type", FileName(key)));
    return it->second.Value;
  }
  auto parser = _configParsers.find(type);
  if (parser == _configParsers.end())
    throw AssetError(fmt::format("{}: no config loader is registered for this field's type", FileName(key)));
  auto value = BuildConfig(parser->second, JsonText::ParseFile(_contentRoot / key, FileName(key)), key);
  // Reached only after a successful parse, so a failed config is tried again on the next call.
  _configs.emplace(key, CachedConfig{type, value});
  return value;
}

AssetResult<std::shared_ptr<const void>> AssetLoader::LoadConfigLogged(std::type_index type, const std::string& key) {
  try {
    return AssetResult<std::shared_ptr<const void>>::Success(LoadConfigOrThrow(type, key));
  } catch (const AssetError& e) {
    Log::Error(SOURCE, e.what());
    return AssetResult<std::shared_ptr<const void>>::Failure(e.what());
  }
}

// Operations stay listed after they finish, failed ones included, so a later request for the same
// key gets the same operation back.
bool AssetLoader::HasOperation(const AssetReference& reference) const {
  return _operations.count(reference.Key) > 0;
}

AssetOperation AssetLoader::GetOperation(const AssetReference& reference) const {
  auto it = _operations.find(reference.Key);
  return it == _operations.end() ? AssetOperation() : AssetOperation(it->second);
}

AssetOperation AssetLoader::LoadTemplateAsync(const AssetReference& reference) {
  if (auto existing = GetOperation(reference); existing.IsValid()) return existing;
  auto state = std::make_shared<AssetOperationState>();
  state->Reference = reference;
  state->FileName = FileName(reference.Key);
  state->StartTick = _ticks;
  // A background read starts only for a key already in normal form and not yet built. Otherwise
  // the operation has no task, and the work is left to CompletedResult on the main thread.
  if (_workers && AssetPath::Normalize(reference.Key) == reference.Key && !_templates.count(reference.Key))
    StartRead(state);
  _operations.emplace(reference.Key, state);
  _pending.push_back(state);
  return AssetOperation(state);
}

void AssetLoader::StartRead(const std::shared_ptr<AssetOperationState>& state) {
  std::filesystem::path file = _contentRoot / state->Reference.Key;
  std::string fileName = state->FileName;
  // The task touches nothing but the file and these two fields of its state.
  state->Task = _workers->Submit([target = state, file, fileName] {
    try {
      target->Parsed = JsonText::ParseFile(file, fileName);
    } catch (const AssetError& e) {
      target->ReadError = e.what();
    }
  });
}

void AssetLoader::Tick() {
  std::vector<std::shared_ptr<AssetOperationState>> ready;
  // An operation started at _ticks 5 is passed over by the next Tick, since 5 < 5 fails, and can
  // complete in the one after, when _ticks is 6.
  for (auto& state : _pending)
    if (state->StartTick < _ticks && (!state->Task.IsValid() || state->Task.IsDone())) ready.push_back(state);
  ++_ticks;
  // Taken out before any callback runs: a callback may start another load, which appends to
  // _pending.
  std::erase_if(_pending, [&](const auto& s) { return std::find(ready.begin(), ready.end(), s) != ready.end(); });
  for (auto& state : ready) Complete(state);
}

// The cache comes first because a serial load may have built the key in the meantime; that result
// then wins even over a failed read. Without a read, the file is loaded here.
TemplatePtr AssetLoader::CompletedResult(AssetOperationState& state) {
  const std::string& key = state.Reference.Key;
  if (auto it = _templates.find(key); it != _templates.end()) return it->second;
  if (!state.ReadError.empty()) throw AssetError(state.ReadError);
  if (state.Parsed) return BuildTemplate(*state.Parsed, key);
  return LoadTemplateOrThrow(key);
}

void AssetLoader::Complete(const std::shared_ptr<AssetOperationState>& state) {
  try {
    state->Result = CompletedResult(*state);
  } catch (const AssetError& e) {
    state->Error = e.what();
    Log::Error(SOURCE, state->Error);
  }
  state->Parsed.reset();
  // Set before the callbacks, so they see a finished operation with its result or error in place.
  state->Done = true;
  // The list is moved out so that a callback changing the state's own list does not disturb this
  // loop.
  auto callbacks = std::move(state->Callbacks);
  state->Callbacks.clear();
  AssetOperation operation(state);
  for (auto& callback : callbacks) callback(operation);
}

}  // namespace engine
