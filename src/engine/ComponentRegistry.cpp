/*
 * Component types live in an ordered map keyed by name, which gives exact lookup in Find and
 * sorted output in Names. A refused entry is logged and dropped, and Add gives its caller no sign
 * of it.
 */
#include "engine/ComponentRegistry.h"

#include <fmt/format.h>

#include "engine/Log.h"

namespace engine {

void ComponentRegistry::Add(Entry entry) {
  if (entry.Name.empty()) {
    Log::Error("ComponentRegistry", "A component type needs a name");
    return;
  }
  if (_entries.count(entry.Name)) {
    // The first registration stays: templates read the same way whatever the order.
    Log::Error("ComponentRegistry", fmt::format("Component type '{}' is registered twice", entry.Name));
    return;
  }
  // The key needs its own copy because the entry moves into the map whole and keeps its Name.
  std::string name = entry.Name;
  _entries.emplace(std::move(name), std::move(entry));
}

// The pointer stays valid while more types are added, since map elements do not move.
const ComponentRegistry::Entry* ComponentRegistry::Find(const std::string& name) const {
  auto it = _entries.find(name);
  return it == _entries.end() ? nullptr : &it->second;
}

std::vector<std::string> ComponentRegistry::Names() const {
  std::vector<std::string> names;
  for (const auto& [name, entry] : _entries) names.push_back(name);
  return names;
}

}  // namespace engine
