#pragma once
// The one way a send reaches the battle. Commands are queued as they are issued
// (touch input and bots during a frame, scenario steps and replays between frames)
// and carried out in this component's LateUpdate, after every Update and frame
// routine of the frame: each is checked once, there, against the battle as it then
// stands, and either applied through Building::SendTo or refused. A refused command
// changes nothing; it is counted and logged with its reason.
//
// Rules: a match is running; the side is a player (not Neutral); there is at least
// one source; every source and the target still exist; no source is listed twice or
// is the target; every source belongs to the side and is active; the target is
// active; each source has a path to the target.
#include <vector>

#include "battle/SendCommand.h"
#include "battle/SendRefusal.h"
#include "engine/Component.h"
#include "engine/Event.h"

class IMatchState;

class SendCommandQueue : public engine::ComponentT<SendCommandQueue> {
 public:
  SendCommandQueue() { SetHooks(engine::HOOK_LATE_UPDATE); }
  SendCommandQueue(const SendCommandQueue& other) : ComponentT(other) { SetHooks(engine::HOOK_LATE_UPDATE); }

  void Inject(engine::Container& container) override;
  void LateUpdate() override;

  // Queues a command for this frame's battle step (the next one, between frames).
  void Submit(SendCommand command);
  // What the battle step would say of the command now; changes nothing.
  SendRefusal Check(const SendCommand& command) const;

  size_t Pending() const { return _pending.size(); }
  int RefusedCount() const { return _refused; }
  int AppliedCount() const { return _applied; }

  // After a command took effect, and after one was refused.
  engine::Event<const SendCommand&> Applied;
  engine::Event<const SendCommand&, SendRefusal> Refused;

 private:
  void Apply(const SendCommand& command);
  void Refuse(const SendCommand& command, SendRefusal refusal);
  static SendRefusal CheckSource(const SendCommand& command, size_t index);

  engine::Ref<IMatchState> _match;
  std::vector<SendCommand> _pending;
  int _refused = 0;
  int _applied = 0;
};
