/*
 * Turns a refusal code into a fixed phrase for the log; the views point at string literals, so
 * they stay valid for the whole run.
 */
#include "battle/SendRefusal.h"

std::string_view SendRefusalText(SendRefusal refusal) {
  // There is no default case, so compilers that check enum switches can report a missing reason.
  switch (refusal) {
    case SendRefusal::None: return "accepted";
    case SendRefusal::MatchNotRunning: return "no match is running";
    case SendRefusal::NotAPlayer: return "the side is not a player";
    case SendRefusal::NoSources: return "the command has no source";
    case SendRefusal::MissingBuilding: return "a source or the target is gone";
    case SendRefusal::DuplicateSource: return "a source is listed twice";
    case SendRefusal::SendToItself: return "a source is the target";
    case SendRefusal::SourceNotOwned: return "a source is not the side's";
    case SendRefusal::SourceInactive: return "a source is retired";
    case SendRefusal::TargetInactive: return "the target is retired";
    case SendRefusal::NoPath: return "no path from a source to the target";
  }
  // Only a value outside the enum gets here.
  return "unknown";
}
