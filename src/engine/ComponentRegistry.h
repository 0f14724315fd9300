#pragma once
// Component type names of the template format, each with a factory and a reader of
// its editor-set fields. The game assembly fills one registry per game from the
// subsystems' Register...Components functions; nothing here is global.
//
//   registry.Register<Spawner>("Spawner");          // reads through Spawner::ReadFields
//   registry.Register<Marker>("Marker", [](Marker& m, TemplateFieldReader& r) {
//     r.Field("_radius", m.radius);
//   });
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"

namespace engine {

class TemplateFieldReader;

template <typename T>
concept HasReadFields = requires(T& t, TemplateFieldReader& r) { t.ReadFields(r); };

class ComponentRegistry {
 public:
  struct Entry {
    std::string Name;
    std::function<std::unique_ptr<Component>()> Create;
    std::function<void(Component&, TemplateFieldReader&)> Read;
    std::function<bool(const Component&)> Matches;  // is it of this type (or derived)?
  };
  template <typename T>
  using ReadFn = std::function<void(T&, TemplateFieldReader&)>;
  template <typename T>
  using CreateFn = std::function<std::unique_ptr<T>()>;

  // Fields through T::ReadFields when T has it; a type without fields otherwise.
  template <typename T>
  void Register(const std::string& name) {
    Register<T>(name, DefaultRead<T>());
  }
  template <typename T>
  void Register(const std::string& name, ReadFn<T> read) {
    Register<T>(name, [] { return std::make_unique<T>(); }, std::move(read));
  }
  // For components made with constructor arguments.
  template <typename T>
  void Register(const std::string& name, CreateFn<T> create, ReadFn<T> read) {
    Entry entry;
    entry.Name = name;
    entry.Create = [create = std::move(create)]() -> std::unique_ptr<Component> { return create(); };
    entry.Read = [read = std::move(read)](Component& c, TemplateFieldReader& r) {
      if (read) read(static_cast<T&>(c), r);
    };
    entry.Matches = [](const Component& c) { return dynamic_cast<const T*>(&c) != nullptr; };
    Add(std::move(entry));
  }

  const Entry* Find(const std::string& name) const;
  bool Has(const std::string& name) const { return Find(name) != nullptr; }
  std::vector<std::string> Names() const;  // sorted

 private:
  template <typename T>
  static ReadFn<T> DefaultRead() {
    if constexpr (HasReadFields<T>) return [](T& c, TemplateFieldReader& r) { c.ReadFields(r); };
    else return {};
  }
  void Add(Entry entry);

  std::map<std::string, Entry> _entries;
};

}  // namespace engine
