#pragma once
// The bot's planner. A decision takes three steps:
//   1. main thread: BeginCalculation freezes a snapshot into a PlannerCalculation;
//   2. any thread: PlannerCalculation::Run lists every command and simulates each one;
//   3. main thread, once IsDone: FinishCalculation ranks the scores (a finishing blow on a
//      beaten side first, see PressBeatenSide; a full side goes out, see GoOutWhenFull;
//      hopeless sends last, see HoldBackHopelessSends), draws the command from the preset's rank
//      window with the bot's own stream, and converts it.
// The draw stays on the main thread because the stream is main-thread only; the
// worker draws nothing, so a seed still reproduces a whole match.
//
// The snapshot (filled by the bot, on the main thread):
//   - `start`: one BuildingModel per building of the bot's building array, Id = index,
//     then one GroupModel per live group (BuildingModel.h and GroupModel.h say what each
//     field holds), timestamp 0;
//   - `queries`: paths and capture growth by building index (LevelQueries.h).
#include <array>
#include <memory>
#include <vector>

#include "engine/Random.h"

#include "bot/BotPresetV3.h"
#include "bot/CalculationObserver.h"
#include "bot/CalculationResult.h"
#include "bot/CommandScore.h"
#include "bot/LevelQueries.h"
#include "bot/PlannerCalculation.h"
#include "bot/State.h"

namespace Quarnel::Bot::V3 {

class BotCalculationLogicV3 {
 public:
  // A hostile side with less than this share of the bot's forces is beaten.
  static constexpr float BEATEN_SIDE_FORCES_RATIO = 4;

  void SetPreset(const BotPresetV3& preset) { _preset = preset; }
  const BotPresetV3& Preset() const { return _preset; }
  void Initialize(PlayerType owner) { _owner = owner; }
  PlayerType Owner() const { return _owner; }

  // Main thread. The calculation keeps its own copies of the state and the preset.
  std::shared_ptr<PlannerCalculation> BeginCalculation(State start, std::shared_ptr<const LevelQueries> queries,
                                                       CalculationObserver* observer = nullptr) const;
  // Main thread, once calculation.IsDone(). A failed calculation logs its error and
  // comes back without a decision.
  CalculationResult FinishCalculation(const PlannerCalculation& calculation, engine::Random& random,
                                      CalculationObserver* observer = nullptr) const;
  // All three steps on the calling thread: the debugging path, where the observer
  // builds scene objects and so needs the main thread.
  CalculationResult CalculateNow(State start, std::shared_ptr<const LevelQueries> queries, engine::Random& random,
                                 CalculationObserver* observer = nullptr) const;

  // Best first; equal scores keep command order. A NaN score ranks last.
  static std::vector<CommandScore> RankScores(std::vector<CommandScore> scores);
  // The score counts only the bot's own forces and buildings, so nothing in it pulls a side
  // far ahead to finish a beaten one: it kept taking the last few buildings with the few
  // fighters of its nearest buildings, and the beaten side took them back with two or three,
  // past any time limit. A finishing blow is a send to a building of a beaten side from
  // sources that together outnumber its population; the best-ranked one moves to the front,
  // the others keep their order.
  static bool IsFinishingBlow(const Command& command, const State& start, PlayerType owner);
  static std::vector<CommandScore> PressBeatenSide(std::vector<CommandScore> ranked,
                                                   const std::vector<Command>& commands, const State& start,
                                                   PlayerType owner);
  // A side none of whose buildings can grow gains nothing by waiting, but a planner whose
  // look-ahead ends before its fighters arrive anywhere scores every send below waiting:
  // with full buildings and far targets, the top preset sat still for a whole match, next to
  // a human side that did the same. Then, when no send that outnumbers a foreign building
  // ranks ahead of waiting, the best-ranked one moves just ahead of it (the others keep
  // their order).
  static bool IsCapturingSend(const Command& command, PlayerType owner);
  static std::vector<CommandScore> GoOutWhenFull(std::vector<CommandScore> ranked, const std::vector<Command>& commands,
                                                 const State& start, PlayerType owner);
  // A send to a foreign building that its sources do not outnumber, or of less than one
  // wave, ranks after every other command, the wait included (the others keep their order).
  // Such sends kept a side's buildings from ever filling: the easiest bots threw each new
  // handful at a full building they could not take, so a player who did nothing was never
  // beaten; two nearly empty homes traded trickles through tower fire for ever. A side that
  // fills up goes out (GoOutWhenFull).
  static bool IsHopeless(const Command& command, PlayerType owner);
  static std::vector<CommandScore> HoldBackHopelessSends(std::vector<CommandScore> ranked,
                                                         const std::vector<Command>& commands, PlayerType owner);
  // A rank drawn uniformly from [min(X, count - 1), min(Y, count)); the lower bound
  // when the window is empty, so the default (0, 0) takes the best.
  static int DrawRank(RankWindow window, int count, engine::Random& random);
  static Decision ConvertToDecision(const Command& command);

 private:
  using BeatenSides = std::array<bool, PLAYER_TYPE_COUNT>;
  static BeatenSides FindBeatenSides(const State& start, PlayerType owner);
  static bool IsFinishingBlow(const Command& command, const BeatenSides& beaten);

  BotPresetV3 _preset;
  PlayerType _owner = PlayerType::Second;
};

}  // namespace Quarnel::Bot::V3
