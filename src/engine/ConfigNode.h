#pragma once
// A JSON value that knows the file and the JSON path it came from, so that a bad
// field in a config asset is reported where a designer can find it:
// "content/config/currencies.json: /1/id: empty currency id".
#include <filesystem>
#include <initializer_list>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/AssetError.h"
#include "engine/JsonNode.h"
#include "engine/JsonText.h"
#include "engine/Log.h"

// Thrown only inside a loader; loaders hand it back as a ConfigResult.
using ConfigError = engine::AssetError;

template <typename T>
struct ConfigResult {
  std::optional<T> Value;
  std::string Error;  // "file: path: message" when Value is empty
  std::vector<std::string> Warnings = {};  // "file: path: message" for what was passed over
  bool Ok() const { return Value.has_value(); }
};

// The engine's located JSON value, with the short getter names the config loaders use.
class ConfigNode : public engine::JsonNode {
 public:
  using JsonNode::JsonNode;
  ConfigNode(const JsonNode& node) : JsonNode(node) {}

  ConfigNode operator[](const std::string& key) const { return JsonNode::operator[](key); }
  std::vector<ConfigNode> Items() const;

  std::string String() const { return AsString(); }
  float Float() const { return AsFloat(); }
  int Int() const { return AsInt(); }
  bool Bool() const { return AsBool(); }
  std::vector<std::string> Strings() const { return AsStrings(); }
  using JsonNode::Bool;
  using JsonNode::Float;
  using JsonNode::Int;
  using JsonNode::String;

  // Parses a file or a text and runs `parse` on its root; a parse or read failure
  // (the size and depth limits of content included) comes back as the result's
  // error and is logged under `source`.
  template <typename Parse>
  static auto LoadFile(const std::filesystem::path& file, const std::string& source, Parse parse)
      -> ConfigResult<decltype(parse(std::declval<const ConfigNode&>()))>;
  template <typename Parse>
  static auto LoadText(const std::string& text, const std::string& fileName, const std::string& source,
                       Parse parse) -> ConfigResult<decltype(parse(std::declval<const ConfigNode&>()))>;

 private:
  template <typename T>
  static ConfigResult<T> Failed(const std::string& source, std::string error);
};

template <typename T>
ConfigResult<T> ConfigNode::Failed(const std::string& source, std::string error) {
  engine::Log::Error(source, error);
  ConfigResult<T> result;
  result.Error = std::move(error);
  return result;
}

template <typename Parse>
auto ConfigNode::LoadText(const std::string& text, const std::string& fileName, const std::string& source,
                          Parse parse) -> ConfigResult<decltype(parse(std::declval<const ConfigNode&>()))> {
  using T = decltype(parse(std::declval<const ConfigNode&>()));
  try {
    nlohmann::json root = engine::JsonText::Parse(text, fileName);
    ConfigResult<T> result;
    result.Value.emplace(parse(ConfigNode(root, fileName)));
    return result;
  } catch (const ConfigError& e) {
    return Failed<T>(source, e.what());
  }
}

template <typename Parse>
auto ConfigNode::LoadFile(const std::filesystem::path& file, const std::string& source, Parse parse)
    -> ConfigResult<decltype(parse(std::declval<const ConfigNode&>()))> {
  using T = decltype(parse(std::declval<const ConfigNode&>()));
  std::string fileName = file.generic_string();
  std::string text;
  try {
    text = engine::JsonText::ReadLimited(file, fileName, engine::JsonText::CONTENT_LIMITS.MaxBytes);
  } catch (const ConfigError& e) {
    return Failed<T>(source, e.what());
  }
  return LoadText(text, fileName, source, std::move(parse));
}
