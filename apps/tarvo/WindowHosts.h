#pragma once
// The game world behind the window: free play, or a scenario played frame by frame.
#include <string>
#include <vector>

#include "game/GameWorld.h"

namespace frontend {
class FrontendApp;
}

// Every match played is recorded (in whole steps of `step` seconds) and written, as
// it ends, to each of `replayPaths`: the last match's replay stays there.
int RunGameInWindow(frontend::FrontendApp& app, GameWorldOptions options, float step,
                    const std::vector<std::string>& replayPaths);
int RunScenarioInWindow(frontend::FrontendApp& app, GameWorldOptions options, const std::string& file,
                        const std::vector<std::string>& replayPaths);
