/*
 * Gives the fuzz targets a content path fixed at build time, one temporary folder, a log sink that
 * drops its records, and helpers that turn raw input into strings and files.
 */
#include "FuzzSupport.h"

#include <unistd.h>

#include <cstdlib>
#include <fstream>

#include "engine/Log.h"

namespace fuzz {

std::string ContentDir() { return std::string(TARVO_SOURCE_DIR) + "/content"; }

namespace {
struct Scratch {
  Scratch() {
    std::string pattern = (std::filesystem::temp_directory_path() / "tarvo-fuzz-XXXXXX").string();
    // mkdtemp fills in the X's in place, so pattern holds the real folder name only after this
    // call.
    if (mkdtemp(pattern.data()) == nullptr) std::abort();
    path = pattern;
  }
  ~Scratch() {
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
  }
  std::filesystem::path path;
};
}  // namespace

const std::filesystem::path& ScratchDir() {
  static Scratch scratch;  // one per fuzzing process
  return scratch.path;
}

void SilenceLog() {
  engine::Log::SetSink([](const engine::LogRecord&) {});
}

// Passing the size keeps NUL bytes inside the input.
std::string Text(const uint8_t* data, size_t size) { return std::string(reinterpret_cast<const char*>(data), size); }

void WriteFile(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace fuzz
