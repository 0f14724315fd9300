// The replay reader: any text is read as a replay or refused with a ReplayError naming
// the field; a replay that reads is written and read back the same, and a short one is
// played on the shipped content (where it may be refused as another match, never crash).
#include <cstdlib>

#include "FuzzSupport.h"
#include "game/ReplayFile.h"
#include "game/ReplayPlayer.h"

namespace {
constexpr int MAX_PLAYED_FRAMES = 600;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::SilenceLog();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Replay replay;
  try {
    replay = ReplayFile::Parse(fuzz::Text(data, size), "fuzz.replay.json");
  } catch (const ReplayError&) {
    return 0;
  }
  std::string written = ReplayFile::ToJson(replay).dump();
  try {
    if (ReplayFile::ToJson(ReplayFile::Parse(written, "written")).dump() != written) std::abort();
  } catch (const ReplayError&) {
    std::abort();  // what the writer wrote, the reader must read
  }
  if (replay.EndFrame > MAX_PLAYED_FRAMES) return 0;
  try {
    (void)ReplayPlayer::Play(replay, fuzz::ContentDir(), "fuzz.replay.json");
  } catch (const ReplayError&) {
  }
  return 0;
}
