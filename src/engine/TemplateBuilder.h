#pragma once
// Builds an object tree from the template format:
//   {"name": "Level01", "active": true, "layer": 0,
//    "transform": {"position": [x, y, z], "rotation": zDegrees or [x, y, z], "scale": [x, y, z] or s},
//    "components": [{"type": "Building", "enabled": true, ...editor-set fields...}],
//    "children": [ ...the same shape, or {"template": "other.json", "set": {...}} ... ]}
// Every key is optional; the root's name defaults to the file's stem. The tree is
// complete (references resolved) or an AssetError is thrown and nothing is kept.
#include <memory>
#include <vector>

#include "engine/GameObject.h"
#include "engine/JsonNode.h"
#include "engine/TemplateBuildContext.h"

namespace engine {

class TemplateBuilder {
 public:
  explicit TemplateBuilder(TemplateBuildContext& context) : _context(context) {}

  std::unique_ptr<GameObject> Build(const JsonNode& root);

 private:
  void Fill(const JsonNode& node, GameObject& object);
  void AddComponent(const JsonNode& node, GameObject& object);
  void AddInstance(const JsonNode& node, GameObject& parent);
  void SetFields(const JsonNode& set, GameObject& instance);
  static void CollectComponents(GameObject& object, std::vector<Component*>& out);
  static void ReadTransform(const JsonNode& node, Transform& transform);
  static Quat ReadRotation(const JsonNode& node);
  static Vec3 ReadScale(const JsonNode& node);

  TemplateBuildContext& _context;
};

}  // namespace engine
