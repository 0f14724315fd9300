#pragma once
// The headless runner's commands; each returns the process exit code.
#include <string>

#include "game/SimOptions.h"

int RunValidate(const SimOptions& options);
int RunScenario(const SimOptions& options, const std::string& file);
int RunMatch(const SimOptions& options);
int RunLadder(const SimOptions& options);
int RunDemo(const SimOptions& options);
