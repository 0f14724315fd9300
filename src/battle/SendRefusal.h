#pragma once
// Why a send command was refused. A refused command changes nothing.
#include <string_view>

enum class SendRefusal {
  None = 0,
  MatchNotRunning,
  NotAPlayer,        // Neutral, or no side at all
  NoSources,
  MissingBuilding,   // a source or the target is gone (destroyed with its level)
  DuplicateSource,
  SendToItself,
  SourceNotOwned,
  SourceInactive,
  TargetInactive,
  NoPath,
};

std::string_view SendRefusalText(SendRefusal refusal);
