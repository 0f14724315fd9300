/*
 * Turns written paths into content keys by text alone, without looking at the disk; Resolve joins,
 * then leaves the remaining checks to Normalize.
 */
#include "engine/AssetPath.h"

#include <filesystem>

namespace engine {

std::optional<std::string> AssetPath::Normalize(const std::string& path) {
  if (path.empty()) return std::nullopt;
  std::filesystem::path p(path);
  if (p.is_absolute() || p.has_root_name() || p.has_root_directory()) return std::nullopt;
  std::filesystem::path normal = p.lexically_normal();
  if (normal.empty() || normal == ".") return std::nullopt;
  // Normalising leaves ".." only at the front, so the first part decides: "a/../../b" becomes
  // "../b" and is refused.
  auto first = *normal.begin();
  if (first == "..") return std::nullopt;
  std::string key = normal.generic_string();
  if (key.back() == '/') return std::nullopt;  // a folder, not a file
  return key;
}

std::optional<std::string> AssetPath::Resolve(const std::string& fromKey, const std::string& relative) {
  if (relative.empty()) return std::nullopt;
  std::filesystem::path rel(relative);
  if (rel.is_absolute() || rel.has_root_name() || rel.has_root_directory()) return std::nullopt;
  std::filesystem::path folder = std::filesystem::path(fromKey).parent_path();
  // From "levels/a.json", "../ui/b.json" gives "ui/b.json".
  return Normalize((folder / rel).generic_string());
}

}  // namespace engine
