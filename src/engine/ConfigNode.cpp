#include "engine/ConfigNode.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <fstream>
#include <sstream>

#include <fmt/format.h>

std::vector<ConfigNode> ConfigNode::Items() const {
  std::vector<ConfigNode> items;
  for (const auto& item : JsonNode::Items()) items.emplace_back(item);
  return items;
}

std::optional<std::string> ConfigNode::ReadFile(const std::filesystem::path& file) {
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
