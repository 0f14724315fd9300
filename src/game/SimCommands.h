#pragma once
// The headless runner's commands; each returns the process exit code.
#include <ostream>
#include <string>

#include "game/SimOptions.h"

int RunValidate(const SimOptions& options);
int RunScenario(const SimOptions& options, const std::string& file);
int RunMatch(const SimOptions& options);
// Plays a replay file back: exit 2 for a file that is not a replay this build plays,
// 1 when it cannot be played on this content or goes another way than recorded.
int RunReplay(const SimOptions& options, const std::string& file);
int RunDemo(const SimOptions& options);
// A grid route between two buildings of a stage, drawn in text; 0 found, 1 none, 2 bad options.
int RunPath(const SimOptions& options, std::ostream& out, std::ostream& err);
