#pragma once
// What the game's names call static or single-instance (an event every building
// raises, a table every spawner shares, "the" accepted manager), kept per scene:
// two worlds in one process never share one. An entry is made on first use and lives
// as long as its scene, after every object of it. Main thread only.
#include <memory>
#include <typeindex>
#include <unordered_map>

namespace engine {

class SceneLocals {
 public:
  SceneLocals() = default;
  SceneLocals(const SceneLocals&) = delete;
  SceneLocals& operator=(const SceneLocals&) = delete;

  // T is default-constructed on first use; give each kind of state its own type.
  template <typename T>
  T& Get() {
    auto& entry = _entries[std::type_index(typeid(T))];
    if (!entry) entry = std::make_unique<Holder<T>>();
    return static_cast<Holder<T>&>(*entry).value;
  }

 private:
  struct Entry {
    virtual ~Entry() = default;
  };
  template <typename T>
  struct Holder final : Entry {
    T value{};
  };
  std::unordered_map<std::type_index, std::unique_ptr<Entry>> _entries;
};

}  // namespace engine
