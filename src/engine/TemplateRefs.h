#pragma once
// References from a component field to another object or component of the same
// template, written as {"ref": "Holder/Selection", "component": "SpriteRenderer"}
// with a '/'-separated path of child names from the template root ("" is the root).
// They are collected while the tree is read and resolved once it is complete, so a
// field may point at an object that comes later in the file.
#include <functional>
#include <string>
#include <vector>

#include "engine/JsonNode.h"

namespace engine {

class Component;
class ComponentRegistry;
class GameObject;

// How a field takes its target: one of the two is set.
struct TemplateRefTarget {
  std::function<void(GameObject&)> AssignObject;
  std::function<bool(Component&)> AssignComponent;  // false when the component does not fit
};

class TemplateRefs {
 public:
  void Add(const JsonNode& at, std::string objectPath, std::string componentType, TemplateRefTarget target);
  // Throws AssetError at the field of the first reference that cannot be resolved.
  void Resolve(GameObject& root, const ComponentRegistry& registry) const;
  size_t Count() const { return _pending.size(); }

  // The object at `path` under `root`; throws at `at` when absent or ambiguous.
  static GameObject& FindObject(GameObject& root, const std::string& path, const JsonNode& at);
  // Hands `object` (or its component of `componentType`, or of the field's type when no
  // type is named) to the field; throws at `at` when nothing fits.
  static void Assign(GameObject& object, const std::string& componentType, const TemplateRefTarget& target,
                     const ComponentRegistry& registry, const JsonNode& at);

 private:
  struct Pending {
    JsonNode At;
    std::string ObjectPath;
    std::string ComponentType;
    TemplateRefTarget Target;
  };
  static void AssignComponent(GameObject& object, const std::string& componentType,
                              const TemplateRefTarget& target, const ComponentRegistry& registry,
                              const JsonNode& at);

  std::vector<Pending> _pending;
};

}  // namespace engine
