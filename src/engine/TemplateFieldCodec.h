#pragma once
// How each field type is read from a template. Specialise TemplateFieldCodec<T> for a
// type of your own, or give a record `void ReadFields(TemplateFieldReader&)`; name an
// enum's values by specialising EnumNames<E>:
//
//   template <> struct engine::EnumNames<PlayerType> {
//     static constexpr const char* TYPE_NAME = "PlayerType";
//     static std::optional<PlayerType> Parse(std::string_view name) { return ParsePlayerType(name); }
//   };
#include <concepts>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <fmt/format.h>

#include "engine/AssetReference.h"
#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/TemplateFieldReader.h"

namespace engine {

template <typename E>
struct EnumNames;

template <typename E>
concept NamedEnum = std::is_enum_v<E> && requires(std::string_view name) {
  { EnumNames<E>::Parse(name) } -> std::same_as<std::optional<E>>;
  { EnumNames<E>::TYPE_NAME } -> std::convertible_to<const char*>;
};

#define TARVO_PLAIN_FIELD_CODEC(Type, Getter)                                   \
  template <>                                                                   \
  struct TemplateFieldCodec<Type> {                                             \
    static void Read(const JsonNode& node, Type& value, TemplateFieldReader&) { \
      value = node.Getter();                                                    \
    }                                                                           \
  };
TARVO_PLAIN_FIELD_CODEC(bool, AsBool)
TARVO_PLAIN_FIELD_CODEC(int, AsInt)
TARVO_PLAIN_FIELD_CODEC(float, AsFloat)
TARVO_PLAIN_FIELD_CODEC(std::string, AsString)
TARVO_PLAIN_FIELD_CODEC(Vec2, AsVec2)
TARVO_PLAIN_FIELD_CODEC(Vec3, AsVec3)
TARVO_PLAIN_FIELD_CODEC(Color, AsColor)
#undef TARVO_PLAIN_FIELD_CODEC

template <NamedEnum E>
struct TemplateFieldCodec<E> {
  static void Read(const JsonNode& node, E& value, TemplateFieldReader&) {
    node.Expect(node.IsString(), fmt::format("a {} name", EnumNames<E>::TYPE_NAME).c_str());
    std::string name = node.AsString();
    auto parsed = EnumNames<E>::Parse(name);
    if (!parsed) node.Fail(fmt::format("unknown {} \"{}\"", EnumNames<E>::TYPE_NAME, name));
    value = *parsed;
  }
};

// {"asset": "relative/path.json"}: the file must exist; it is loaded only when asked.
template <>
struct TemplateFieldCodec<AssetReference> {
  static void Read(const JsonNode& node, AssetReference& value, TemplateFieldReader& reader) {
    if (node.IsNull()) {
      value = AssetReference();
      return;
    }
    node.Expect(node.IsObject(), "{\"asset\": path} or null");
    node.ExpectOnly({"asset"});
    JsonNode path = node["asset"];
    value = reader.Context().Reference(path, path.AsString());
  }
};

template <typename T>
struct TemplateFieldCodec<std::vector<T>> {
  static void Read(const JsonNode& node, std::vector<T>& value, TemplateFieldReader& reader) {
    auto items = node.Items();
    value.clear();
    value.resize(items.size());  // sized first: references are filled in through element addresses
    for (size_t i = 0; i < items.size(); ++i) ReadItem(items[i], value, i, reader);
  }

 private:
  static void ReadItem(const JsonNode& item, std::vector<T>& value, size_t i, TemplateFieldReader& reader) {
    if constexpr (std::is_same_v<T, bool>) {
      bool flag = false;
      TemplateFieldCodec<bool>::Read(item, flag, reader);
      value[i] = flag;
    } else {
      TemplateFieldCodec<T>::Read(item, value[i], reader);
    }
  }
};

// {"ref": "child/path", "component": "Type"} inside the template, {"asset": "file.json",
// "component": "Type"} for the root of another template, or null.
template <typename T>
struct TemplateFieldCodec<Ref<T>> {
  static void Read(const JsonNode& node, Ref<T>& value, TemplateFieldReader& reader) {
    value.Reset();
    if (node.IsNull()) return;
    node.Expect(node.IsObject() && (node.Has("ref") || node.Has("asset")),
                "{\"ref\": path}, {\"asset\": path} or null");
    std::string component = node.String("component", "");
    if (node.Has("ref")) {
      node.ExpectOnly({"ref", "component"});
      reader.Context().Refs().Add(node, node["ref"].AsString(), component, Target(value));
      return;
    }
    node.ExpectOnly({"asset", "component"});
    JsonNode path = node["asset"];
    auto loaded = reader.Context().LoadTemplate(path, path.AsString());
    // Templates are never changed; fields hold them to read settings or copy them.
    auto& root = const_cast<GameObject&>(*loaded);
    TemplateRefs::Assign(root, component, Target(value), reader.Context().Registry(), node);
  }

 private:
  static TemplateRefTarget Target(Ref<T>& value) {
    TemplateRefTarget target;
    if constexpr (std::is_same_v<T, GameObject>) {
      target.AssignObject = [&value](GameObject& object) { value = Ref<GameObject>(&object); };
    } else {
      target.AssignComponent = [&value](Component& c) {
        auto* typed = dynamic_cast<T*>(&c);
        if (typed) value = Ref<T>(typed);
        return typed != nullptr;
      };
    }
    return target;
  }
};

// {"asset": "file.json"}: a template (T = GameObject) or a config asset of a type the
// loader has a parser for; or null.
template <typename T>
struct TemplateFieldCodec<std::shared_ptr<const T>> {
  static void Read(const JsonNode& node, std::shared_ptr<const T>& value, TemplateFieldReader& reader) {
    value.reset();
    if (node.IsNull()) return;
    node.Expect(node.IsObject(), "{\"asset\": path} or null");
    node.ExpectOnly({"asset"});
    JsonNode path = node["asset"];
    if constexpr (std::is_same_v<T, GameObject>) value = reader.Context().LoadTemplate(path, path.AsString());
    else value = reader.Context().template LoadConfig<T>(path, path.AsString());
  }
};

// A record with fields of its own, written as a JSON object.
template <typename T>
  requires HasReadFields<T> && (!std::is_base_of_v<Component, T>)
struct TemplateFieldCodec<T> {
  static void Read(const JsonNode& node, T& value, TemplateFieldReader& reader) {
    TemplateFieldReader nested(node, reader.Context());
    value.ReadFields(nested);
    nested.RejectUnknown();
  }
};

}  // namespace engine
