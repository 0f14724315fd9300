#pragma once
// Reading and parsing the JSON files the game takes from outside: content, scenarios,
// replays. Failures are AssetErrors that name the file (and the line where there is
// one). Limits keep memory and time bounded whatever the file holds.
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace engine {

struct JsonLimits {
  size_t MaxBytes;
  int MaxDepth;  // arrays and objects inside each other
};

class JsonText {
 public:
  // Content files (templates, configs, screens): the largest shipped one is 26 KB.
  static constexpr JsonLimits CONTENT_LIMITS{1u << 20, 64};

  // The whole file, or nothing when it cannot be read.
  static std::optional<std::string> ReadFile(const std::filesystem::path& file);
  // An empty fileName leaves the "fileName: " off, for callers that add their own.
  // Throws AssetError "fileName: not valid JSON at line L, column C", "... number out
  // of range ...", "... larger than ..." or "... nested deeper than ...".
  static nlohmann::json Parse(const std::string& text, const std::string& fileName,
                              JsonLimits limits = CONTENT_LIMITS);
  // Throws AssetError "fileName: cannot read the file", a size error before reading,
  // or a parse error.
  static nlohmann::json ParseFile(const std::filesystem::path& file, const std::string& fileName,
                                  JsonLimits limits = CONTENT_LIMITS);
  // Reads a file no larger than `maxBytes`; throws AssetError otherwise.
  static std::string ReadLimited(const std::filesystem::path& file, const std::string& fileName, size_t maxBytes);
  // Where the first bracket past `maxDepth` is, if any (strings are skipped): checked
  // before parsing so that neither the parser nor the readers recurse deeply.
  static std::optional<size_t> TooDeepAt(const std::string& text, int maxDepth);
  // "line L, column C" of a byte offset, for messages.
  static std::string Position(const std::string& text, size_t offset);
};

}  // namespace engine
