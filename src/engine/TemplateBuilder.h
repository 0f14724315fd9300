#pragma once
// Builds an object tree from the template format:
//   {"name": "Level01", "active": true, "layer": 0,
//    "transform": {"position": [x, y, z], "rotation": zDegrees or [x, y, z], "scale": [x, y, z] or s},
//    "components": [{"type": "Building", "enabled": true, ...editor-set fields...}],
//    "children": [ ...the same shape, or {"template": "other.json", "set": {...}} ... ]}
// Every key is optional; the root's name defaults to the file's stem. The tree is
// complete (references resolved) or an AssetError is thrown and nothing is kept.
// A tree, nested templates included, is at most MAX_DEPTH objects deep and
// MAX_OBJECTS objects in all, so no file can make the loader run out of memory.
#include <memory>
#include <vector>

#include "engine/GameObject.h"
#include "engine/JsonNode.h"
#include "engine/TemplateBuildContext.h"

namespace engine {

class TemplateBuilder {
 public:
  static constexpr int MAX_DEPTH = 32;
  static constexpr int MAX_OBJECTS = 10000;
  static constexpr float MAX_COORDINATE = 100000;
  static constexpr float MAX_SCALE = 10000;
  static constexpr float MAX_DEGREES = 36000;

  explicit TemplateBuilder(TemplateBuildContext& context) : _context(context) {}

  std::unique_ptr<GameObject> Build(const JsonNode& root);

 private:
  void Fill(const JsonNode& node, GameObject& object, int depth);
  void AddChildren(const JsonNode& children, GameObject& parent, int depth);
  void Count(const JsonNode& at, int objects, int deepest);
  void AddComponent(const JsonNode& node, GameObject& object);
  void AddInstance(const JsonNode& node, GameObject& parent, int depth);
  void SetFields(const JsonNode& set, GameObject& instance);
  static void CollectComponents(GameObject& object, std::vector<Component*>& out);
  static void ReadTransform(const JsonNode& node, Transform& transform);
  static Quat ReadRotation(const JsonNode& node);
  static Vec3 ReadScale(const JsonNode& node);
  static Vec3 Bounded(const JsonNode& node, Vec3 value, float limit);

  TemplateBuildContext& _context;
  int _objects = 0;
};

}  // namespace engine
