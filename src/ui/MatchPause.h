#pragma once
// Pausing a match and leaving it on purpose. Esc, P, the HUD's pause button and the
// window going to the background pause a running match: the game is held (no step,
// no bot, no input but the screens'; engine/GamePace.h) and the pause screen offers
// resume, settings and leave. Leaving, from the HUD's X or the pause screen, asks
// first (the match held meanwhile); only a confirmed leave raises "Break". Cancelling
// goes back where the question came from: the pause screen, or the running match.
//
// The screens' buttons raise the requests below, which only this component answers;
// it raises "Paused", "Resumed", "AskLeave" and "Break" for the screen graph.
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/UIView.h"
#include "match/StopType.h"

class EventUIDispatcher;
class GameplayController;
namespace engine {
class TemplateFieldReader;
}

class MatchPause : public engine::ComponentT<MatchPause> {
 public:
  static constexpr const char* PAUSE_REQUEST = "PauseRequest";
  static constexpr const char* RESUME_REQUEST = "ResumeRequest";
  static constexpr const char* LEAVE_REQUEST = "LeaveRequest";
  static constexpr const char* LEAVE_CONFIRMED = "LeaveConfirmed";
  static constexpr const char* LEAVE_CANCELLED = "LeaveCancelled";
  static constexpr const char* PAUSED = "Paused";
  static constexpr const char* RESUMED = "Resumed";
  static constexpr const char* ASK_LEAVE = "AskLeave";
  static constexpr const char* BREAK = "Break";
  static constexpr const char* BACK_KEY = "Escape";
  static constexpr const char* PAUSE_KEY = "P";

  enum class State { Playing, Paused, AskingLeave };

  // One of the requests or answers above other than "Break": the player's hand, not the battle's.
  static bool IsPauseEvent(const std::string& name);

  MatchPause() { SetHooks(engine::HOOK_UPDATE | engine::HOOK_WHILE_HELD); }
  MatchPause(const MatchPause& other);

  void Inject(engine::Container& container) override;
  void Awake() override;
  void Update() override;
  void OnApplicationPause(bool paused) override;
  void OnDestroy() override;
  void RemapRefs(const engine::CloneMap& map) override;
  void ReadFields(engine::TemplateFieldReader& reader);

  // Each does nothing outside the state it belongs to (no match, already paused...).
  void Pause();
  void Resume();
  void AskLeave();
  void ConfirmLeave();
  void CancelLeave();

  State GetState() const { return _state; }
  bool IsPaused() const { return _state != State::Playing; }
  // From "Started" until the match stops.
  bool InMatch() const { return _inMatch; }

 private:
  void Handle(const char* request, void (MatchPause::*action)());
  void Hold(bool held);
  void OnStopped(StopType type);
  void CloseOverlays();
  void Raise(const char* event);

  // Views shown over the pause screen (settings) that close when play goes on.
  std::vector<engine::Ref<engine::UIView>> _closeOnResume;
  engine::Ref<EventUIDispatcher> _dispatcher;
  engine::Ref<GameplayController> _gameplay;
  engine::Subscription _stopped;
  State _state = State::Playing;
  bool _askedFromPause = false;
  bool _inMatch = false;
};
