/*
 * Reads resident memory on Linux from the second number in statm, and reports none elsewhere.
 */
#include "engine/PerformanceProbe.h"

#include <fstream>

#if defined(__linux__)
#include <unistd.h>
#endif

namespace engine {

std::optional<uint64_t> ProcessResidentBytes() {
#if defined(__linux__)
  std::ifstream statm("/proc/self/statm");
  uint64_t sizePages = 0, residentPages = 0;
  if (!(statm >> sizePages >> residentPages)) return std::nullopt;
  long page = sysconf(_SC_PAGESIZE);
  if (page <= 0) return std::nullopt;
  // The kernel counts pages: 1000 pages of 4096 bytes are 4096000 bytes.
  return residentPages * static_cast<uint64_t>(page);
#else
  return std::nullopt;
#endif
}

}  // namespace engine
