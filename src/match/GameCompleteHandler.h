#pragma once
// Watches the balance of forces during a match and raises the UI events "Win" (no bot
// side left) and "Lose" (the human side has nothing left); the match controller turns
// them into the end of the match. W and L are the developer shortcuts.
#include "engine/Component.h"
#include "extensions/DebugMarked.h"

class EventUIDispatcher;
class ForcesBalance;
class GameplayController;

class GameCompleteHandler : public engine::ComponentT<GameCompleteHandler>,
                            public Quarnel::DebugTool::DebugMarked<GameCompleteHandler> {
 public:
  static constexpr const char* WIN_KEY = "W";
  static constexpr const char* LOSE_KEY = "L";

  GameCompleteHandler() { SetHooks(engine::HOOK_UPDATE); }
  GameCompleteHandler(const GameCompleteHandler& other) : ComponentT(other) { SetHooks(engine::HOOK_UPDATE); }

  void Inject(engine::Container& container) override;
  void Update() override;

  void Win();
  void Lose();

  // The developer panel's controls: the same shortcuts as the W and L keys.
  static DebugMarkList MarkedMembers() {
    return {DebugMark::Method(DT_MEMBER(Win), DTButton("Win")), DebugMark::Method(DT_MEMBER(Lose), DTButton("Lose"))};
  }

 private:
  bool IsMatchRunning() const;
  void CheckDeveloperKeys();
  void Raise(const char* eventString);

  engine::Ref<ForcesBalance> _forcesBalance;
  engine::Ref<GameplayController> _gameplayController;
  engine::Ref<EventUIDispatcher> _dispatcher;
};
