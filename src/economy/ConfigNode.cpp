/*
 * Pairs a parsed JSON value with its file name and pointer path, so that a bad value raises a
 * ConfigError saying where it stands. Indexing and Items hand out child nodes whose path grows by
 * one segment, and the typed readers check the JSON kind before they convert. The keyed readers go
 * through Has first and then through the same checks. A node holds only a pointer to its value, so
 * the parsed document must outlive the nodes made from it.
 */
#include "economy/ConfigNode.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <fstream>
#include <sstream>

#include <fmt/format.h>

namespace {
// JSON pointer escaping of one key: '~' and '/' may appear in keys.
std::string EscapeSegment(const std::string& key) {
  std::string out;
  for (char c : key) {
    // One pass over the characters keeps the '~' written here from being escaped again: the key
    // "a/b~c" becomes "a~1b~0c".
    if (c == '~') out += "~0";
    else if (c == '/') out += "~1";
    else out += c;
  }
  return out;
}
}  // namespace

ConfigNode::ConfigNode(const nlohmann::json& value, std::string file, std::string path)
    : _value(&value), _file(std::move(file)), _path(std::move(path)) {}

void ConfigNode::Fail(const std::string& message) const {
  // The root has an empty path and is reported by file alone; a deeper node reads like "shop.json:
  // /0/id: expected a string".
  if (_path.empty()) throw ConfigError(fmt::format("{}: {}", _file, message));
  throw ConfigError(fmt::format("{}: {}: {}", _file, _path, message));
}

void ConfigNode::Expect(bool condition, const char* what) const {
  if (!condition) Fail(fmt::format("expected {}", what));
}

ConfigNode ConfigNode::Child(const nlohmann::json& value, const std::string& segment) const {
  return ConfigNode(value, _file, _path + "/" + segment);
}

bool ConfigNode::Has(const std::string& key) const {
  return _value->is_object() && _value->contains(key);
}

ConfigNode ConfigNode::operator[](const std::string& key) const {
  Expect(_value->is_object(), "an object");
  auto it = _value->find(key);
  // Reported at the parent, since a field that is absent has no path of its own.
  if (it == _value->end()) Fail(fmt::format("missing field '{}'", key));
  return Child(*it, EscapeSegment(key));
}

std::vector<ConfigNode> ConfigNode::Items() const {
  Expect(_value->is_array(), "an array");
  std::vector<ConfigNode> items;
  items.reserve(_value->size());
  for (size_t i = 0; i < _value->size(); ++i) items.push_back(Child((*_value)[i], std::to_string(i)));
  return items;
}

void ConfigNode::ExpectOnly(std::initializer_list<const char*> keys) const {
  Expect(_value->is_object(), "an object");
  for (const auto& [key, value] : _value->items()) {
    // A "comment" key is accepted in any object checked here, without being listed by the caller.
    if (key == "comment") continue;
    bool known = false;
    for (const char* k : keys) known = known || key == k;
    if (!known) Child(value, EscapeSegment(key)).Fail("unknown field");
  }
}

std::string ConfigNode::String() const {
  Expect(_value->is_string(), "a string");
  return _value->get<std::string>();
}

float ConfigNode::Float() const {
  Expect(_value->is_number(), "a number");
  double v = _value->get<double>();
  // Checked while still a double: 3.4e38 lies just under the largest float, so the cast below
  // cannot overflow to infinity.
  if (!std::isfinite(v) || std::fabs(v) > 3.4e38) Fail("number out of range");
  return static_cast<float>(v);
}

int ConfigNode::Int() const {
  Expect(_value->is_number_integer(), "an integer");
  // The parser keeps non-negative integers as unsigned. Reading one above the int64_t range as
  // signed would wrap it, so it is compared with INT_MAX as unsigned first.
  if (_value->is_number_unsigned()) {
    auto v = _value->get<uint64_t>();
    if (v > static_cast<uint64_t>(INT_MAX)) Fail("integer out of range");
    return static_cast<int>(v);
  }
  auto v = _value->get<int64_t>();
  if (v < INT_MIN || v > INT_MAX) Fail("integer out of range");
  return static_cast<int>(v);
}

bool ConfigNode::Bool() const {
  Expect(_value->is_boolean(), "true or false");
  return _value->get<bool>();
}

std::vector<std::string> ConfigNode::Strings() const {
  std::vector<std::string> out;
  for (const auto& item : Items()) out.push_back(item.String());
  return out;
}

std::string ConfigNode::String(const std::string& key, const std::string& fallback) const {
  // The fallback covers an absent key only: a field that is present with null or another wrong
  // kind still fails. On a node that is no object, Has is false and the fallback is used.
  return Has(key) ? (*this)[key].String() : fallback;
}
float ConfigNode::Float(const std::string& key, float fallback) const {
  return Has(key) ? (*this)[key].Float() : fallback;
}
int ConfigNode::Int(const std::string& key, int fallback) const {
  return Has(key) ? (*this)[key].Int() : fallback;
}
bool ConfigNode::Bool(const std::string& key, bool fallback) const {
  return Has(key) ? (*this)[key].Bool() : fallback;
}

std::optional<std::string> ConfigNode::ReadFile(const std::filesystem::path& file) {
  // Binary mode leaves line ends untranslated, so byte offsets in the text match those in the
  // file.
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Line and column of the offending character (the parser counts bytes from 1).
std::string ConfigNode::ParseErrorText(const std::string& fileName, const std::string& text,
                                       const nlohmann::json::parse_error& e) {
  size_t end = std::min(e.byte > 0 ? e.byte - 1 : 0, text.size());
  size_t line = 1, column = 1;
  for (size_t i = 0; i < end; ++i) {
    if (text[i] == '\n') ++line, column = 1;
    else ++column;
  }
  return fmt::format("{}: not valid JSON at line {}, column {}", fileName, line, column);
}
