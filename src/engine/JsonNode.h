#pragma once
// A JSON value that knows the file and the JSON path it came from, so that a bad
// value is reported where a designer can find it. Typed reads throw AssetError with
// "file: /path: message"; the node never owns the JSON it points into.
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/AssetError.h"
#include "engine/Math.h"

namespace engine {

class JsonNode {
 public:
  JsonNode(const nlohmann::json& value, std::string file, std::string path = "");

  const nlohmann::json& Json() const { return *_value; }
  const std::string& File() const { return _file; }
  const std::string& Path() const { return _path; }
  // "file: /path" (or just the file at the root), the prefix of every message.
  std::string Location() const;

  bool IsNull() const { return _value->is_null(); }
  bool IsObject() const { return _value->is_object(); }
  bool IsArray() const { return _value->is_array(); }
  bool IsString() const { return _value->is_string(); }
  bool IsNumber() const { return _value->is_number(); }

  bool Has(const std::string& key) const;
  std::optional<JsonNode> Find(const std::string& key) const;
  JsonNode operator[](const std::string& key) const;  // a required field
  std::vector<JsonNode> Items() const;                // the elements of an array
  // Fields other than these (and "comment") are typos, reported as such.
  void ExpectOnly(std::initializer_list<const char*> keys) const;
  void ExpectOnly(const std::vector<std::string>& keys) const;

  std::string AsString() const;
  float AsFloat() const;  // finite numbers only
  int AsInt() const;
  bool AsBool() const;
  Vec2 AsVec2() const;    // [x, y]
  Vec3 AsVec3() const;    // [x, y] or [x, y, z]
  Color AsColor() const;  // [r, g, b], [r, g, b, a] or "#RRGGBB", "#RRGGBBAA"
  std::vector<std::string> AsStrings() const;

  std::string String(const std::string& key, const std::string& fallback) const;
  float Float(const std::string& key, float fallback) const;
  int Int(const std::string& key, int fallback) const;
  bool Bool(const std::string& key, bool fallback) const;

  [[noreturn]] void Fail(const std::string& message) const;
  void Expect(bool condition, const char* what) const;

 private:
  JsonNode Child(const nlohmann::json& value, const std::string& segment) const;
  std::vector<float> Floats(size_t minCount, size_t maxCount, const char* what) const;
  Color HexColor() const;

  const nlohmann::json* _value;
  std::string _file;
  std::string _path;
};

}  // namespace engine
