#pragma once
// The game world behind the window: free play, or a scenario played frame by frame.
#include <string>

#include "game/GameWorld.h"

namespace frontend {
class FrontendApp;
}

int RunGameInWindow(frontend::FrontendApp& app, GameWorldOptions options);
int RunScenarioInWindow(frontend::FrontendApp& app, GameWorldOptions options, const std::string& file);
