/*
 * Collects commands and settles them in submission order in LateUpdate. Check covers the whole
 * command before Apply touches a building, so one bad source stops the entire order and no part of
 * it is sent. Each outcome raises its counter first and its event last, so listeners read
 * up-to-date counts.
 */
#include "battle/SendCommandQueue.h"

#include <fmt/format.h>

#include <utility>

#include "battle/Building.h"
#include "battle/IMatchState.h"
#include "battle/PathHolder.h"
#include "engine/Container.h"
#include "engine/GameObject.h"
#include "engine/Log.h"

namespace {

// The log has to describe commands that were refused because one of their buildings no longer
// exists.
std::string NameOf(const engine::Ref<Building>& building) {
  return building ? building->gameObject().name() : std::string("<gone>");
}

std::string Describe(const SendCommand& command) {
  std::string sources;
  for (const auto& source : command.Sources) sources += (sources.empty() ? "" : ", ") + NameOf(source);
  return fmt::format("{} [{}] -> {}", PlayerTypeName(command.Side), sources, NameOf(command.Target));
}

}  // namespace

void SendCommandQueue::Inject(engine::Container& container) {
  _match = container.Resolve<IMatchState>();
  if (!_match) engine::Log::Warning(TypeName(), "No IMatchState in the container: every send is refused");
}

void SendCommandQueue::Submit(SendCommand command) { _pending.push_back(std::move(command)); }

void SendCommandQueue::LateUpdate() {
  // A send may start a routine or raise events that queue more: those wait a frame.
  auto commands = std::exchange(_pending, {});
  // Each command is checked right before its own turn, so it is judged on what the earlier ones in
  // the batch left behind.
  for (const auto& command : commands) {
    SendRefusal refusal = Check(command);
    if (refusal == SendRefusal::None) Apply(command);
    else Refuse(command, refusal);
  }
}

SendRefusal SendCommandQueue::Check(const SendCommand& command) const {
  if (!_match || !_match->IsGameStarted()) return SendRefusal::MatchNotRunning;
  int side = static_cast<int>(command.Side);
  // The upper bound also stops numbers cast to PlayerType from outside the enum.
  if (side < static_cast<int>(PlayerType::First) || side >= PLAYER_TYPE_COUNT) return SendRefusal::NotAPlayer;
  if (command.Sources.empty()) return SendRefusal::NoSources;
  // Must precede the source checks, because CheckSource dereferences the target for HasPath.
  if (!command.Target) return SendRefusal::MissingBuilding;
  for (size_t i = 0; i < command.Sources.size(); ++i)
    if (SendRefusal refusal = CheckSource(command, i); refusal != SendRefusal::None) return refusal;
  if (command.Target->IsInactive()) return SendRefusal::TargetInactive;
  return SendRefusal::None;
}

SendRefusal SendCommandQueue::CheckSource(const SendCommand& command, size_t index) {
  const engine::Ref<Building>& source = command.Sources[index];
  if (!source) return SendRefusal::MissingBuilding;
  // Looks only at earlier entries: in A, B, A the third entry meets the first and is refused.
  for (size_t j = 0; j < index; ++j)
    if (command.Sources[j] == source) return SendRefusal::DuplicateSource;
  if (source == command.Target) return SendRefusal::SendToItself;
  if (source->Owner() != command.Side) return SendRefusal::SourceNotOwned;
  if (source->IsInactive()) return SendRefusal::SourceInactive;
  const auto& paths = source->GetPathHolder();
  if (!paths || !paths->HasPath(*command.Target)) return SendRefusal::NoPath;
  return SendRefusal::None;
}

// Relies on Check having passed: no reference is tested again here.
void SendCommandQueue::Apply(const SendCommand& command) {
  for (const auto& source : command.Sources) source->SendTo(*command.Target);
  ++_applied;
  Applied.Invoke(command);
}

void SendCommandQueue::Refuse(const SendCommand& command, SendRefusal refusal) {
  ++_refused;
  engine::Log::Warning(TypeName(), fmt::format("refused {}: {}", Describe(command), SendRefusalText(refusal)));
  Refused.Invoke(command, refusal);
}
