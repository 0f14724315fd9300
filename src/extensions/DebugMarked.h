#pragma once
// Marks members of a component for the debug tool, one line per member with its help
// text, in a static list next to the members:
//
//   class LevelSystem : public engine::ComponentT<LevelSystem>,
//                       public Quarnel::DebugTool::DebugMarked<LevelSystem> {
//    public:
//     void LoadNext();
//     static DebugMarkList MarkedMembers() {
//       return {DebugMark::Method(DT_MEMBER(LoadNext), DTButton("Next Level"))};
//     }
//
// A class derived from a marked one inherits its base's marks.
#include <vector>

#include "extensions/DebugMark.h"
#include "extensions/IDebugMarked.h"

namespace Quarnel::DebugTool {

template <typename T>
class DebugMarked : public IDebugMarked {
 public:
  std::vector<MarkedMember> BindMarkedMembers() override {
    std::vector<MarkedMember> members;
    T& self = static_cast<T&>(*this);
    for (const auto& mark : T::MarkedMembers()) members.push_back(mark.Bind(self));
    return members;
  }

 protected:
  using DebugSelf = T;
  using DebugMark = Quarnel::DebugTool::DebugMark<T>;
  using DebugMarkList = std::vector<DebugMark>;
  using DTButton = Quarnel::DebugTool::DTButton;
  using DTToggle = Quarnel::DebugTool::DTToggle;
  using DTRange = Quarnel::DebugTool::DTRange;
};

}  // namespace Quarnel::DebugTool

// The member's address and its name, for DebugMark's factories.
#define DT_MEMBER(member) &DebugSelf::member, #member
