/*
 * Reads typed values out of parsed JSON while keeping track of where each one sits. Stepping into
 * a field or an array element goes through Child, which adds one segment to the path, so a failure
 * deep in a document still reports its full location. Typed reads first check the JSON type with
 * Expect, then convert, and end in Fail when the value does not fit. The reads that take a
 * fallback combine Find with those same typed reads.
 */
#include "engine/JsonNode.h"

#include <climits>
#include <cmath>

#include <fmt/format.h>

namespace engine {

namespace {
// JSON pointer escaping of one key: '~' and '/' may appear in keys.
std::string EscapeSegment(const std::string& key) {
  // Goes character by character, so the '~' of an escape is not escaped again: "a/b~c" becomes
  // "a~1b~0c".
  std::string out;
  for (char c : key) {
    if (c == '~') out += "~0";
    else if (c == '/') out += "~1";
    else out += c;
  }
  return out;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}
}  // namespace

// Only the address of the value is kept, so the JSON must outlive this node and the nodes reached
// from it.
JsonNode::JsonNode(const nlohmann::json& value, std::string file, std::string path)
    : _value(&value), _file(std::move(file)), _path(std::move(path)) {}

std::string JsonNode::Location() const {
  return _path.empty() ? _file : fmt::format("{}: {}", _file, _path);
}

void JsonNode::Fail(const std::string& message) const {
  throw AssetError(fmt::format("{}: {}", Location(), message));
}

void JsonNode::Expect(bool condition, const char* what) const {
  if (!condition) Fail(fmt::format("expected {}", what));
}

JsonNode JsonNode::Child(const nlohmann::json& value, const std::string& segment) const {
  return JsonNode(value, _file, _path + "/" + segment);
}

bool JsonNode::Has(const std::string& key) const { return _value->is_object() && _value->contains(key); }

std::optional<JsonNode> JsonNode::Find(const std::string& key) const {
  if (!_value->is_object()) return std::nullopt;
  auto it = _value->find(key);
  if (it == _value->end()) return std::nullopt;
  return Child(*it, EscapeSegment(key));
}

JsonNode JsonNode::operator[](const std::string& key) const {
  // Find also returns nothing for a value that is not an object, so the type is checked first;
  // otherwise an array here would be reported as a missing field.
  Expect(_value->is_object(), "an object");
  auto found = Find(key);
  if (!found) Fail(fmt::format("missing field '{}'", key));
  return *found;
}

std::vector<JsonNode> JsonNode::Items() const {
  Expect(_value->is_array(), "an array");
  std::vector<JsonNode> items;
  items.reserve(_value->size());
  for (size_t i = 0; i < _value->size(); ++i) items.push_back(Child((*_value)[i], std::to_string(i)));
  return items;
}

void JsonNode::ExpectOnly(std::initializer_list<const char*> keys) const {
  ExpectOnly(std::vector<std::string>(keys.begin(), keys.end()));
}

void JsonNode::ExpectOnly(const std::vector<std::string>& keys) const {
  Expect(_value->is_object(), "an object");
  for (const auto& [key, value] : _value->items()) {
    if (key == "comment") continue;
    bool known = false;
    for (const auto& k : keys) known = known || key == k;
    // Fails on the child rather than on this node, so the path in the message ends at the unknown
    // field itself.
    if (!known) Child(value, EscapeSegment(key)).Fail("unknown field");
  }
}

std::string JsonNode::AsString() const {
  Expect(_value->is_string(), "a string");
  return _value->get<std::string>();
}

float JsonNode::AsFloat() const {
  Expect(_value->is_number(), "a number");
  double v = _value->get<double>();
  // Checked before narrowing, because converting a double beyond the float range is undefined; the
  // bound lies just under the largest float.
  if (!std::isfinite(v) || std::fabs(v) > 3.4e38) Fail("number out of range");
  return static_cast<float>(v);
}

int JsonNode::AsInt() const {
  // Goes by how the number is stored, not by its value: 3.0 is held as floating point and is
  // refused.
  Expect(_value->is_number_integer(), "an integer");
  // The library keeps unsigned and signed integers apart. Reading a huge unsigned one as int64_t
  // could turn it negative, so each kind is compared with the int range in its own type.
  if (_value->is_number_unsigned()) {
    auto v = _value->get<uint64_t>();
    if (v > static_cast<uint64_t>(INT_MAX)) Fail("integer out of range");
    return static_cast<int>(v);
  }
  auto v = _value->get<int64_t>();
  if (v < INT_MIN || v > INT_MAX) Fail("integer out of range");
  return static_cast<int>(v);
}

bool JsonNode::AsBool() const {
  Expect(_value->is_boolean(), "true or false");
  return _value->get<bool>();
}

std::vector<float> JsonNode::Floats(size_t minCount, size_t maxCount, const char* what) const {
  // One check covers both type and length, so the message shows the whole expected shape; a bad
  // element fails later with its own index in the path.
  Expect(_value->is_array() && _value->size() >= minCount && _value->size() <= maxCount, what);
  std::vector<float> out;
  for (const auto& item : Items()) out.push_back(item.AsFloat());
  return out;
}

Vec2 JsonNode::AsVec2() const {
  auto v = Floats(2, 2, "[x, y]");
  return {v[0], v[1]};
}

Vec3 JsonNode::AsVec3() const {
  auto v = Floats(2, 3, "[x, y] or [x, y, z]");
  return {v[0], v[1], v.size() > 2 ? v[2] : 0.f};
}

Color JsonNode::AsColor() const {
  if (_value->is_string()) return HexColor();
  auto v = Floats(3, 4, "[r, g, b], [r, g, b, a] or \"#RRGGBB\"");
  return {v[0], v[1], v[2], v.size() > 3 ? v[3] : 1.f};
}

Color JsonNode::HexColor() const {
  std::string text = _value->get<std::string>();
  bool shaped = (text.size() == 7 || text.size() == 9) && text[0] == '#';
  float channels[4] = {1, 1, 1, 1};
  // "#FF8000" has 7 characters and gives 3 channels, leaving alpha at its preset 1; "#FF800080"
  // gives 4.
  size_t count = shaped ? (text.size() - 1) / 2 : 0;  // 3 or 4 channels
  for (size_t c = 0; shaped && c < count; ++c) {
    // Channel c takes the characters at 1 + 2c and 2 + 2c. For "#FF8000", channel 1 reads '8' and
    // '0', so 8 * 16 + 0 = 128, or about 0.502.
    int hi = HexDigit(text[1 + 2 * c]), lo = HexDigit(text[2 + 2 * c]);
    if (hi < 0 || lo < 0) shaped = false;
    else channels[c] = static_cast<float>(hi * 16 + lo) / 255.f;
  }
  if (!shaped) Fail(fmt::format("expected a colour \"#RRGGBB\" or \"#RRGGBBAA\", got \"{}\"", text));
  return {channels[0], channels[1], channels[2], channels[3]};
}

std::vector<std::string> JsonNode::AsStrings() const {
  std::vector<std::string> out;
  for (const auto& item : Items()) out.push_back(item.AsString());
  return out;
}

std::string JsonNode::String(const std::string& key, const std::string& fallback) const {
  // The fallback stands in for an absent key only; a key that is present with the wrong type, null
  // included, still throws.
  auto found = Find(key);
  return found ? found->AsString() : fallback;
}
float JsonNode::Float(const std::string& key, float fallback) const {
  auto found = Find(key);
  return found ? found->AsFloat() : fallback;
}
int JsonNode::Int(const std::string& key, int fallback) const {
  auto found = Find(key);
  return found ? found->AsInt() : fallback;
}
bool JsonNode::Bool(const std::string& key, bool fallback) const {
  auto found = Find(key);
  return found ? found->AsBool() : fallback;
}

}  // namespace engine
