/*
 * Turns the JSON of one template into a tree of game objects. Build fills the root, then Fill and
 * AddChildren call each other down the tree; a child with a "template" key goes to AddInstance,
 * which copies an already built template and changes the copy. Count keeps one running total for
 * the whole build and checks it, with the depth, before each child is added. References are
 * resolved once the tree is complete, and the steps put off until then run last.
 */
#include "engine/TemplateBuilder.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include <fmt/format.h>

#include "engine/ComponentRegistry.h"
#include "engine/TemplateFieldReader.h"

namespace engine {

namespace {

// Depth counts levels with the root as 1: a root with two childless children has 3 objects and
// depth 2.
struct TreeShape {
  int objects = 0;
  int depth = 0;
};

// Built templates obey the limits themselves, so this recursion stays shallow.
TreeShape ShapeOf(const GameObject& object) {
  TreeShape shape{1, 1};
  for (const auto& child : object.children()) {
    TreeShape inner = ShapeOf(*child);
    shape.objects += inner.objects;
    shape.depth = std::max(shape.depth, inner.depth + 1);
  }
  return shape;
}

}  // namespace

std::unique_ptr<GameObject> TemplateBuilder::Build(const JsonNode& root) {
  root.Expect(root.IsObject(), "an object");
  // The file's stem is the default name: "units/guard.json" gives "guard" unless the root has a
  // "name".
  auto object = std::make_unique<GameObject>(std::filesystem::path(_context.Key()).stem().string());
  Count(root, 1, 1);
  Fill(root, *object, 1);
  _context.Refs().Resolve(*object, _context.Registry());
  _context.RunAfterRefs();
  return object;
}

void TemplateBuilder::Count(const JsonNode& at, int objects, int deepest) {
  // The total takes in the objects of placed templates too, so many small instances in one file
  // still meet the limit.
  _objects += objects;
  if (deepest > MAX_DEPTH) at.Fail(fmt::format("objects nest deeper than {} levels", MAX_DEPTH));
  if (_objects > MAX_OBJECTS) at.Fail(fmt::format("the template holds more than {} objects", MAX_OBJECTS));
}

void TemplateBuilder::AddChildren(const JsonNode& children, GameObject& parent, int depth) {
  for (const auto& child : children.Items()) {
    child.Expect(child.IsObject(), "an object");
    if (child.Has("template")) {
      AddInstance(child, parent, depth + 1);
    } else {
      // Counting comes before Fill recurses, so a file nested too deep stops at the limit instead
      // of running down the stack.
      Count(child, 1, depth + 1);
      Fill(child, parent.CreateChild("GameObject"), depth + 1);
    }
  }
}

void TemplateBuilder::Fill(const JsonNode& node, GameObject& object, int depth) {
  node.ExpectOnly({"name", "active", "transform", "layer", "components", "children"});
  if (auto name = node.Find("name")) object.SetName(name->AsString());
  if (auto layer = node.Find("layer")) object.layer = layer->AsInt();
  if (auto transform = node.Find("transform")) ReadTransform(*transform, object.transform());
  if (auto components = node.Find("components"))
    for (const auto& c : components->Items()) AddComponent(c, object);
  if (auto children = node.Find("children")) AddChildren(*children, object, depth);
  // Last, so that a template root stays a plain flag and children are read alike.
  if (auto active = node.Find("active")) object.SetActive(active->AsBool());
}

// {"template": "../buildings/building.json", "name", "transform", "active",
//  "set": {"Building": {...fields...}}, "children": [...]}: a copy of another
// template placed here, with some of its root's component fields set anew.
void TemplateBuilder::AddInstance(const JsonNode& node, GameObject& parent, int depth) {
  node.ExpectOnly({"template", "name", "active", "transform", "layer", "set", "children"});
  auto base = _context.LoadTemplate(node["template"], node["template"].AsString());
  TreeShape shape = ShapeOf(*base);
  // `depth` is the instance's own level and the base's depth counts its root too, hence the minus
  // one: a base 3 levels deep placed at level 2 reaches 2 - 1 + 3 = 4. Checked before the copy is
  // made.
  Count(node["template"], shape.objects, depth - 1 + shape.depth);
  CloneMap map;
  auto copy = base->CloneTree(map);
  std::vector<Component*> components;
  CollectComponents(*copy, components);
  // References between parts of the base must lead to the matching parts of the copy; the map from
  // the clone links the two.
  for (auto* c : components) c->RemapRefs(map);
  GameObject& instance = parent.AttachChild(std::move(copy));
  if (auto name = node.Find("name")) instance.SetName(name->AsString());
  if (auto layer = node.Find("layer")) instance.layer = layer->AsInt();
  // A transform key left out keeps the base's value, since ReadTransform sets only what it finds.
  if (auto transform = node.Find("transform")) ReadTransform(*transform, instance.transform());
  if (auto set = node.Find("set")) SetFields(*set, instance);
  if (auto children = node.Find("children")) AddChildren(*children, instance, depth);
  if (auto active = node.Find("active")) instance.SetActive(active->AsBool());
}

void TemplateBuilder::SetFields(const JsonNode& set, GameObject& instance) {
  set.Expect(set.IsObject(), "an object of component types");
  for (auto it = set.Json().begin(); it != set.Json().end(); ++it) {
    const std::string& type = it.key();
    JsonNode fields = set[type];
    const ComponentRegistry::Entry* entry = _context.Registry().Find(type);
    if (!entry) fields.Fail(fmt::format("unknown component type '{}'", type));
    Component* target = nullptr;
    // Looks at the root's own components, not at those of its children; of several that match, the
    // last is taken.
    for (auto& c : instance.components())
      if (entry->Matches(*c)) target = c.get();
    if (!target) fields.Fail(fmt::format("the template has no {} on its root", type));
    fields.Expect(fields.IsObject(), "an object of fields");
    TemplateFieldReader reader(fields, _context);
    entry->Read(*target, reader);
    reader.RejectUnknown({});
  }
}

void TemplateBuilder::CollectComponents(GameObject& object, std::vector<Component*>& out) {
  for (auto& c : object.components()) out.push_back(c.get());
  for (auto& child : object.children()) CollectComponents(*child, out);
}

void TemplateBuilder::AddComponent(const JsonNode& node, GameObject& object) {
  node.Expect(node.IsObject(), "an object");
  std::string type = node["type"].AsString();
  const ComponentRegistry::Entry* entry = _context.Registry().Find(type);
  if (!entry) node["type"].Fail(fmt::format("unknown component type '{}'", type));
  std::unique_ptr<Component> component = entry->Create();
  if (auto enabled = node.Find("enabled")) component->SetEnabled(enabled->AsBool());
  TemplateFieldReader reader(node, _context);
  entry->Read(*component, reader);
  // These two keys are read here and not by the entry, so they are let through; SetFields passes
  // an empty list.
  reader.RejectUnknown({"type", "enabled"});
  // Attached only after its fields are read: if reading throws, the unique_ptr frees the component
  // and the object never holds it.
  object.AddComponent(std::move(component));
}

void TemplateBuilder::ReadTransform(const JsonNode& node, Transform& transform) {
  node.ExpectOnly({"position", "rotation", "scale"});
  if (auto position = node.Find("position")) transform.SetLocalPosition(Bounded(*position, position->AsVec3(), MAX_COORDINATE));
  if (auto rotation = node.Find("rotation")) transform.SetLocalRotation(ReadRotation(*rotation));
  if (auto scale = node.Find("scale")) transform.SetLocalScale(Bounded(*scale, ReadScale(*scale), MAX_SCALE));
}

// Far-off positions and huge scales overflow distances and grid cells in play.
Vec3 TemplateBuilder::Bounded(const JsonNode& node, Vec3 value, float limit) {
  // The limit applies to each axis on its own and in both directions; a value equal to it passes.
  for (float v : {value.x, value.y, value.z})
    if (std::fabs(v) > limit) node.Fail(fmt::format("{} is beyond the limit of {}", v, limit));
  return value;
}

Quat TemplateBuilder::ReadRotation(const JsonNode& node) {
  // A single number is a turn about z in degrees: 90 becomes Euler(0, 0, 90).
  if (node.IsNumber()) return Quat::Euler(0, 0, Bounded(node, {0, 0, node.AsFloat()}, MAX_DEGREES).z);
  Vec3 euler = Bounded(node, node.AsVec3(), MAX_DEGREES);
  return Quat::Euler(euler.x, euler.y, euler.z);
}

// A number scales all axes alike: 2 gives (2, 2, 2), while [2, 3] gives (2, 3, 1).
Vec3 TemplateBuilder::ReadScale(const JsonNode& node) {
  if (!node.IsNumber()) {
    Vec3 scale = node.AsVec3();
    if (node.Json().size() == 2) scale.z = 1;  // a flat [x, y] keeps depth
    return scale;
  }
  float s = node.AsFloat();
  return {s, s, s};
}

}  // namespace engine
