/*
 * Turns written references into filled-in fields in two phases. Add queues the path, type name and
 * target while the tree is read; Resolve then walks the child names from the root and hands what
 * it finds to Assign, which picks the object itself or one of its components. Targets write
 * through addresses captured earlier, so the fields must not move before Resolve. Each queued node
 * is kept so that a late failure still points at the field that caused it.
 */
#include "engine/TemplateRefs.h"

#include <fmt/format.h>

#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"

namespace engine {

namespace {
// Empty and "." segments drop out, so "a//./b/" gives a, b, and "" gives no segments, which
// FindObject takes as the root. ".." gets no special meaning and is looked up as a child name.
std::vector<std::string> SplitPath(const std::string& path) {
  std::vector<std::string> segments;
  size_t begin = 0;
  while (begin <= path.size()) {
    size_t end = path.find('/', begin);
    if (end == std::string::npos) end = path.size();
    std::string segment = path.substr(begin, end - begin);
    if (!segment.empty() && segment != ".") segments.push_back(std::move(segment));
    begin = end + 1;
  }
  return segments;
}
}  // namespace

void TemplateRefs::Add(const JsonNode& at, std::string objectPath, std::string componentType,
                       TemplateRefTarget target) {
  _pending.push_back({at, std::move(objectPath), std::move(componentType), std::move(target)});
}

void TemplateRefs::Resolve(GameObject& root, const ComponentRegistry& registry) const {
  for (const auto& ref : _pending) {
    GameObject& object = FindObject(root, ref.ObjectPath, ref.At);
    Assign(object, ref.ComponentType, ref.Target, registry, ref.At);
  }
}

GameObject& TemplateRefs::FindObject(GameObject& root, const std::string& path, const JsonNode& at) {
  GameObject* current = &root;
  for (const auto& segment : SplitPath(path)) {
    GameObject* found = nullptr;
    int matches = 0;
    // Counting goes on after the first hit, because the number of matches decides between success
    // and the two errors below.
    for (const auto& child : current->children())
      if (child->name() == segment && matches++ == 0) found = child.get();
    if (matches == 0) at.Fail(fmt::format("no object '{}' in this template", path));
    // Picking one of several silently would wire the wrong object without a word.
    if (matches > 1) at.Fail(fmt::format("'{}' is ambiguous: {} children are named '{}'", path, matches, segment));
    current = found;
  }
  return *current;
}

void TemplateRefs::Assign(GameObject& object, const std::string& componentType, const TemplateRefTarget& target,
                          const ComponentRegistry& registry, const JsonNode& at) {
  if (target.AssignObject) {
    if (!componentType.empty()) at.Fail("an object field takes no \"component\"");
    target.AssignObject(object);
    return;
  }
  AssignComponent(object, componentType, target, registry, at);
}

void TemplateRefs::AssignComponent(GameObject& object, const std::string& componentType,
                                   const TemplateRefTarget& target, const ComponentRegistry& registry,
                                   const JsonNode& at) {
  const ComponentRegistry::Entry* entry = nullptr;
  if (!componentType.empty()) {
    entry = registry.Find(componentType);
    if (!entry) at.Fail(fmt::format("unknown component type '{}'", componentType));
  }
  bool sawType = false;
  // Components are tried in their stored order and the first one the field accepts wins. A refusal
  // moves on to the next, so without a type name the field's own type does the choosing.
  for (const auto& c : object.components()) {
    if (entry && !entry->Matches(*c)) continue;
    sawType = true;
    if (target.AssignComponent(*c)) return;
  }
  // The three messages separate no type named and nothing fitting, the named type absent, and the
  // named type present but refused by the field.
  if (!entry) at.Fail(fmt::format("object '{}' has no component that fits this field", object.name()));
  if (!sawType) at.Fail(fmt::format("object '{}' has no '{}' component", object.name(), componentType));
  at.Fail(fmt::format("a '{}' component does not fit this field", componentType));
}

}  // namespace engine
