#pragma once
// What every fuzz target shares: a silent log, the shipped content, a scratch folder.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

namespace fuzz {

// The shipped content folder of the source tree.
std::string ContentDir();
// A folder of this process, removed at exit.
const std::filesystem::path& ScratchDir();
// Log lines would drown the fuzzer's own output; errors are the expected answer anyway.
void SilenceLog();
std::string Text(const uint8_t* data, size_t size);
void WriteFile(const std::filesystem::path& path, const std::string& bytes);

}  // namespace fuzz
