#pragma once
// Reads the editor-set fields of one component (or one nested record) of a template.
// A component's reader is a few lines:
//
//   void Spawner::ReadFields(engine::TemplateFieldReader& reader) {
//     reader.Field("_fighter", _fighter)           // {"asset": "../fighters/fighter.json"}
//           .Field("_burstDelay", _burstDelay);   // absent: the field keeps its initial value
//   }
//
// Each field is read by TemplateFieldCodec<T> (bool, int, float, string, Vec2, Vec3,
// Color, named enums, Ref<T>, assets, vectors, records with ReadFields). A field of
// the wrong type is an error at its JSON path; keys that no Field asked for are
// reported as unknown once the reader is done.
//
// Read Ref fields straight into the member they live in: references inside the
// template are filled in after the whole tree is read, through the field's address.
// Components that take their settings through setters use Apply and Then instead:
//
//   reader.Apply<PlayerType>("_playerOnStart", [&b](PlayerType p) { b.SetPlayerOnStart(p); });
//   auto rings = std::make_shared<std::pair<Ref<SpriteRenderer>, Ref<SpriteRenderer>>>();
//   reader.Field("_selectionSprite", rings->first).Field("_aimSprite", rings->second);
//   reader.Then([&b, rings] { b.SetRings(rings->first, rings->second); });
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "engine/JsonNode.h"
#include "engine/TemplateBuildContext.h"

namespace engine {

template <typename T>
struct TemplateFieldCodec;

class TemplateFieldReader {
 public:
  TemplateFieldReader(JsonNode object, TemplateBuildContext& context);

  template <typename T>
  TemplateFieldReader& Field(const std::string& key, T& field) {
    _known.push_back(key);
    if (auto node = _object.Find(key)) TemplateFieldCodec<T>::Read(*node, field, *this);
    return *this;
  }
  // Reads `key` when it is written and hands the value to `apply` once the template's
  // references are resolved; an absent key calls nothing, so the initial value stays.
  template <typename T, typename Fn>
  TemplateFieldReader& Apply(const std::string& key, Fn apply) {
    _known.push_back(key);
    auto node = _object.Find(key);
    if (!node) return *this;
    auto slot = std::make_shared<T>();
    TemplateFieldCodec<T>::Read(*node, *slot, *this);
    _context.AfterRefs([slot, apply = std::move(apply)]() mutable { apply(std::move(*slot)); });
    return *this;
  }
  // Apply and Field for numbers that must lie within min..max; a value outside is an
  // error at its JSON path naming the range.
  template <typename T, typename Fn>
  TemplateFieldReader& ApplyInRange(const std::string& key, T min, T max, Fn apply) {
    T value{};
    Field(key, value);
    InRange(key, value, min, max);
    if (_object.Has(key)) _context.AfterRefs([value, apply = std::move(apply)]() mutable { apply(value); });
    return *this;
  }
  template <typename T>
  TemplateFieldReader& FieldInRange(const std::string& key, T& field, T min, T max) {
    Field(key, field);
    return InRange(key, field, min, max);
  }
  template <typename T>
  TemplateFieldReader& InRange(const std::string& key, T value, T min, T max) {
    return Check(key, value >= min && value <= max, RangeMessage(static_cast<double>(min), static_cast<double>(max)));
  }
  // Runs once the template's references are resolved (for setters taking several fields).
  TemplateFieldReader& Then(std::function<void()> step) {
    _context.AfterRefs(std::move(step));
    return *this;
  }
  // A value the type cannot work with, reported at the field when it was written.
  TemplateFieldReader& Check(const std::string& key, bool valid, const std::string& message);

  // Keys other than the fields asked for, `reserved` and "comment" are errors.
  void RejectUnknown(std::initializer_list<const char*> reserved = {}) const;

  const JsonNode& Node() const { return _object; }
  TemplateBuildContext& Context() { return _context; }

 private:
  static std::string RangeMessage(double min, double max);

  JsonNode _object;
  TemplateBuildContext& _context;
  std::vector<std::string> _known;
};

using FieldReader = TemplateFieldReader;

}  // namespace engine

#include "engine/TemplateFieldCodec.h"
