/*
 * Walks the scene's components, asks those that implement IDebugMarked for their marked members,
 * and creates a control for each bound one. The requests go through DebugTool's static calls, so a
 * tool must be registered in this scene before Initialize runs. Start values are read here, once,
 * when the control is made.
 */
#include "debugtool/DebugToolAttributesLoader.h"

#include <fmt/format.h>

#include "debugtool/DebugTool.h"
#include "engine/Scene.h"
#include "extensions/IDebugMarked.h"

namespace Quarnel::DebugTool {

void DebugToolAttributesLoader::BindTools() {
  // The list is fetched once, while creating controls can run members' code, so each entry is
  // tested before use.
  for (const auto& component : scene()->FindObjectsOfType<engine::Component>())
    if (component) BindObject(*component);
}

void DebugToolAttributesLoader::BindObject(engine::Component& component) {
  auto* marked = dynamic_cast<IDebugMarked*>(&component);
  if (!marked) return;
  // One list serves all the passes below, so the order of controls comes from the passes and,
  // within a pass, from the list.
  std::vector<MarkedMember> members = marked->BindMarkedMembers();
  const engine::Scene& s = *scene();
  // Check comes last in these conditions, so an unbound member is reported only in the pass that
  // would make its control.
  for (const auto& m : members)
    if (m.IsButton() && Check(m, component))
      DebugTool::CreateButton(s, m.Button, m.Description(), m.Common().IsOnMain());
  // One pass per kind: a range field listed before a range method still gets its control after it.
  for (MemberKind kind : {MemberKind::Method, MemberKind::Field, MemberKind::Property})
    for (const auto& m : members)
      if (m.IsRange() && m.Member == kind && Check(m, component)) {
        const auto& a = std::get<DTRange>(m.Attribute);
        // A current value, where the member can supply one, wins over the attribute's default.
        // With a default of 1 and a current value of 3, the control starts at 3.
        float start = m.CurrentFloat ? m.CurrentFloat() : a.DefaultValue();
        DebugTool::CreateRange(s, m.Range, m.Description(), start, a.Min(), a.Max(), a.IsOnMain());
      }
  for (MemberKind kind : {MemberKind::Method, MemberKind::Field, MemberKind::Property})
    for (const auto& m : members)
      if (m.IsToggle() && m.Member == kind && Check(m, component)) {
        const auto& a = std::get<DTToggle>(m.Attribute);
        bool start = m.CurrentBool ? m.CurrentBool() : a.DefaultValue();
        DebugTool::CreateToggle(s, m.Toggle, m.Description(), start, a.IsOnMain());
      }
}

// The member's kind only picks the wording of the error; each kind returns false.
bool DebugToolAttributesLoader::Check(const MarkedMember& member, const engine::Component& component) const {
  if (member.IsBound()) return true;
  std::string owner = component.TypeName();
  switch (member.Member) {
    case MemberKind::Method:
      Err(fmt::format("Exception in method: '{0}' of '{1}. {2}'", member.Name, owner, member.Error));
      break;
    case MemberKind::Field:
      Err(fmt::format("Exception in field: '{0}' of '{1}'. {2}", member.Name, owner, member.Error));
      break;
    case MemberKind::Property:
      Err(fmt::format("Exception in property: '{0}' of '{1}'. {2}", member.Name, owner, member.Error));
      break;
  }
  return false;
}

}  // namespace Quarnel::DebugTool
