#include "engine/JsonText.h"

#include <fstream>
#include <sstream>

#include <fmt/format.h>

#include "engine/AssetError.h"

namespace engine {

std::optional<std::string> JsonText::ReadFile(const std::filesystem::path& file) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) return std::nullopt;
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

nlohmann::json JsonText::Parse(const std::string& text, const std::string& fileName) {
  try {
    return nlohmann::json::parse(text);
  } catch (const nlohmann::json::parse_error& e) {
    throw AssetError(fmt::format("{}: not valid JSON at byte {}", fileName, e.byte));
  }
}

nlohmann::json JsonText::ParseFile(const std::filesystem::path& file, const std::string& fileName) {
  auto text = ReadFile(file);
  if (!text) throw AssetError(fmt::format("{}: cannot read the file", fileName));
  return Parse(*text, fileName);
}

}  // namespace engine
