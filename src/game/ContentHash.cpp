/*
 * Collects the files of the play folders, sorts their paths and feeds each path and its bytes into
 * one running 64-bit hash. The byte handling and order are part of the result, so changing either
 * changes every fingerprint.
 */
#include "game/ContentHash.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr uint64_t FNV_OFFSET = 0xcbf29ce484222325ull;
constexpr uint64_t FNV_PRIME = 0x100000001b3ull;

void Mix(uint64_t& hash, const std::string& bytes) {
  // Unsigned, because a signed char would sign-extend bytes above 127 and alter the hash between
  // platforms.
  for (unsigned char c : bytes) {
    hash ^= c;
    hash *= FNV_PRIME;
  }
  hash ^= 0xff;  // a separator no text byte sequence can fake at this position
  hash *= FNV_PRIME;
}

std::vector<std::string> FilesUnder(const fs::path& root, const std::string& folder) {
  std::vector<std::string> files;
  std::error_code error;
  fs::path dir = root / folder;
  if (!fs::is_directory(dir, error)) return files;
  for (fs::recursive_directory_iterator it(dir, error), end; !error && it != end; it.increment(error))
    if (it->is_regular_file(error)) files.push_back(fs::relative(it->path(), root, error).generic_string());
  // Paths are relative to the root with forward slashes, so neither the install location nor the
  // platform's separator enters the hash.
  return files;
}

// In blocks: the hash is taken on the way to the first frame.
std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::string bytes;
  // A 100,000-byte file comes as 65,536 bytes and then a failed read of 34,464, which gcount still
  // picks up.
  char block[1 << 16];
  while (in.read(block, sizeof block) || in.gcount() > 0) bytes.append(block, static_cast<size_t>(in.gcount()));
  return bytes;
}

}  // namespace

std::string ContentHash::Of(const std::string& contentDir) {
  fs::path root(contentDir);
  std::vector<std::string> files;
  for (const char* folder : PLAY_FOLDERS) {
    auto found = FilesUnder(root, folder);
    files.insert(files.end(), found.begin(), found.end());
  }
  // Directory iteration order is unspecified.
  std::sort(files.begin(), files.end());
  uint64_t hash = FNV_OFFSET;
  for (const auto& file : files) {
    Mix(hash, file);
    Mix(hash, ReadAll(root / file));
  }
  return fmt::format("fnv1a64:{:016x}", hash);
}
