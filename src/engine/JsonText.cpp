/*
 * Turns JSON text or files into parsed values under limits on size and nesting. ParseFile reads
 * through ReadLimited, which checks the size before and after reading, and passes the text to
 * Parse. Parse checks size, then scans the brackets with TooDeepAt, and only then runs the parser.
 * Library exceptions are rethrown as AssetError, with byte offsets turned into a line and column
 * by Position.
 */
#include "engine/JsonText.h"

#include <fstream>
#include <sstream>

#include <fmt/format.h>

#include "engine/AssetError.h"

namespace engine {

namespace {

// Uses the larger unit only when it divides evenly, so no limit is rounded: 1048576 gives "1 MiB",
// 1536 gives "1536 bytes".
std::string SizeText(size_t bytes) {
  if (bytes >= (1u << 20) && bytes % (1u << 20) == 0) return fmt::format("{} MiB", bytes >> 20);
  if (bytes >= 1024 && bytes % 1024 == 0) return fmt::format("{} KiB", bytes >> 10);
  return fmt::format("{} bytes", bytes);
}

}  // namespace

std::optional<size_t> JsonText::TooDeepAt(const std::string& text, int maxDepth) {
  int depth = 0;
  bool inString = false, escaped = false;
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (inString) {
      // A character after a backslash is skipped whatever it is, so an escaped quote does not end
      // the string and brackets behind it stay uncounted.
      if (escaped) escaped = false;
      else if (c == '\\') escaped = true;
      else if (c == '"') inString = false;
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      // With maxDepth 1, "[[" gives offset 1, the second bracket; "[][]" passes because the depth
      // falls back in between.
      if (++depth > maxDepth) return i;
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return std::nullopt;
}

namespace {

// nlohmann's own text without its "[json.exception.x.n] " prefix.
std::string Reason(const nlohmann::json::exception& e) {
  std::string what = e.what();
  size_t end = what.find("] ");
  return end == std::string::npos ? what : what.substr(end + 2);
}

// "file: " before a message, or nothing for a text without a file.
std::string Prefix(const std::string& fileName) { return fileName.empty() ? "" : fileName + ": "; }

}  // namespace

std::string JsonText::Position(const std::string& text, size_t offset) {
  size_t end = std::min(offset, text.size());
  size_t line = 1, column = 1;
  for (size_t i = 0; i < end; ++i) {
    if (text[i] == '\n') ++line, column = 1;
    else ++column;
  }
  return fmt::format("line {}, column {}", line, column);
}

std::optional<std::string> JsonText::ReadFile(const std::filesystem::path& file) {
  std::error_code ec;
  // The error_code overload reports a missing or inaccessible path as false instead of throwing;
  // directories are turned away here too.
  if (!std::filesystem::is_regular_file(file, ec)) return std::nullopt;
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

std::string JsonText::ReadLimited(const std::filesystem::path& file, const std::string& fileName, size_t maxBytes) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) throw AssetError(fmt::format("{}: cannot read the file", fileName));
  auto size = std::filesystem::file_size(file, ec);
  // When the size cannot be determined this check is skipped, and the one after reading still
  // applies.
  if (!ec && size > maxBytes)
    throw AssetError(fmt::format("{}: the file is {} bytes, larger than the {} limit", fileName, size, SizeText(maxBytes)));
  auto text = ReadFile(file);
  if (!text) throw AssetError(fmt::format("{}: cannot read the file", fileName));
  // The file may have grown since it was measured.
  if (text->size() > maxBytes)
    throw AssetError(fmt::format("{}: the file is larger than the {} limit", fileName, SizeText(maxBytes)));
  return *text;
}

nlohmann::json JsonText::Parse(const std::string& text, const std::string& fileName, JsonLimits limits) {
  if (text.size() > limits.MaxBytes)
    throw AssetError(fmt::format("{}the text is {} bytes, larger than the {} limit", Prefix(fileName), text.size(),
                                 SizeText(limits.MaxBytes)));
  if (auto at = TooDeepAt(text, limits.MaxDepth))
    throw AssetError(
        fmt::format("{}nested deeper than {} levels at {}", Prefix(fileName), limits.MaxDepth, Position(text, *at)));
  try {
    return nlohmann::json::parse(text);
  } catch (const nlohmann::json::parse_error& e) {
    // The library counts the failing byte from 1 while Position takes an offset from 0; a byte of
    // 0 stays 0 so the subtraction cannot wrap.
    throw AssetError(
        fmt::format("{}not valid JSON at {}", Prefix(fileName), Position(text, e.byte > 0 ? e.byte - 1 : 0)));
  } catch (const nlohmann::json::exception& e) {
    // A number beyond the range of a double ("1e400") is a number the game cannot hold.
    throw AssetError(Prefix(fileName) + Reason(e));
  }
}

nlohmann::json JsonText::ParseFile(const std::filesystem::path& file, const std::string& fileName, JsonLimits limits) {
  return Parse(ReadLimited(file, fileName, limits.MaxBytes), fileName, limits);
}

}  // namespace engine
