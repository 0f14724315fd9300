#pragma once
// Hostile groups that touch destroy each other: every segment of a group loses the
// whole strength of a hostile group for each of that group's segments it touches.
// All groups fight from the same positions and amounts; the results land together.
//
// The answers are those of testing every segment of every hostile pair in list order.
// The work is not: pieces come from the memo, each pair of hostile groups is tested
// once for both sides, and with a reference run the live groups that stand where it had
// them keep its touches among themselves. A live group that nothing new touches, and
// whose partners there all stand as they did, keeps the reference's result outright;
// only the others are summed up again.
#include <vector>

#include "bot/PieceMemo.h"
#include "bot/ReferenceRun.h"
#include "bot/SimulatedGroup.h"

namespace Quarnel::Bot::V3 {

class ContactResolver {
 public:
  // `groups` in list order, the live groups first (`liveCount` of them). Without a
  // reference for `step`, every pair is tested; `record`, when given, receives what the
  // reference keeps of this step.
  void Resolve(std::vector<SimulatedGroup>& groups, size_t liveCount, size_t step, PieceMemo& memo,
               const ReferenceRun* reference, ReferenceRun::Step* record);

 private:
  // Group `Victim` loses the partner's strength on its piece `Piece`.
  struct Loss {
    int Victim;
    int Partner;
    int Piece;
  };

  void CollectReferenceLosses(const ReferenceRun::Step& at, const PieceMemo& memo);
  void CollectNewLosses(const std::vector<SimulatedGroup>& groups, const PieceMemo& memo);
  void Record(const std::vector<SimulatedGroup>& groups, size_t liveCount, ReferenceRun::Step& record) const;

  std::vector<float> _before;
  std::vector<int> _entry;
  std::vector<uint8_t> _followed;  // stands where the reference had it
  std::vector<uint8_t> _involved;  // its result is summed up again
  std::vector<int> _elsewhere;     // groups not standing as the reference had them
  std::vector<Loss> _losses;
  std::vector<ContactPieces::Touch> _touches;
  std::vector<float> _left;
};

}  // namespace Quarnel::Bot::V3
