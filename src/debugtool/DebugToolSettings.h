#pragma once
// Whether a build carries the debug tool, in config/debugtool.json:
//   {"_include": true, "_scene": {"asset": "../scenes/debugtool.json"},
//    "_botDebugger": {"asset": "../debugtool/bot_debugger.json"}}
// A content tree without the file (a player's build) leaves the tool out entirely:
// no panel, no overlay, no bot debuggers.
#include <string>

#include "engine/AssetError.h"
#include "engine/AssetReference.h"

namespace engine {
class AssetLoader;
}

namespace Quarnel::DebugTool {

struct DebugToolSettings {
  static constexpr const char* FILE = "config/debugtool.json";

  bool Include = false;
  engine::AssetReference Scene;        // the tool's window, overlay and switches
  engine::AssetReference BotDebugger;  // a template carrying the BotV3Debugger for each bot

  static engine::AssetResult<DebugToolSettings> Load(engine::AssetLoader& loader, const std::string& key = FILE);
};

}  // namespace Quarnel::DebugTool
