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
  // A live group left out of the stepped list whose amount after contact is not the
  // reference's.
  struct Diverged {
    int Live;
    float Amount;
  };

  // `groups` in list order, the live groups first (`liveCount` of them). Without a
  // reference for `step`, every pair is tested; `record`, when given, receives what the
  // reference keeps of this step.
  void Resolve(std::vector<SimulatedGroup>& groups, size_t liveCount, size_t step, PieceMemo& memo,
               const ReferenceRun* reference, ReferenceRun::Step* record);
  // The same with only some groups stepped: `stepped` in list order, the live groups
  // not among them (`followed`, per live group) standing as the reference has them at
  // `step`. Sets the stepped groups' amounts and lists in `diverged` the followed groups
  // that end this contact otherwise than in the reference, in list order.
  void ResolveFollowing(std::vector<SimulatedGroup>& stepped, const std::vector<uint8_t>& followed, size_t step,
                        PieceMemo& memo, const ReferenceRun& reference, std::vector<Diverged>& diverged);
  // After ResolveFollowing: each stepped group's memo entry (-1 for none), and the live
  // groups that were followed and took part, in list order.
  const std::vector<int>& SteppedEntries() const { return _entry; }
  const std::vector<int>& InvolvedLives() const { return _involvedLives; }

 private:
  // Group `Victim` loses the partner's strength on its piece `Piece`.
  struct Loss {
    int Victim;
    int Partner;
    int Piece;
    float Strength = 0;  // the partner's amount (stepped resolve only)
  };

  static bool AreAllEmptySends(const std::vector<SimulatedGroup>& stepped, size_t lives);
  void MarkInvolved(int live);
  void CollectSteppedLosses(const std::vector<SimulatedGroup>& stepped, const std::vector<uint8_t>& followed,
                            const ReferenceRun::Step& at, PieceMemo& memo);
  float SumAfterLosses(const PieceMemo& memo, int entry, int index, size_t& next);
  float SumOfPiecesLeft(const PieceMemo& memo, int entry, int index, size_t& next);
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
  std::vector<uint8_t> _isInvolved;   // per live group, while the stepped resolve collects
  std::vector<int> _involvedLives;    // the same as a list
};

}  // namespace Quarnel::Bot::V3
