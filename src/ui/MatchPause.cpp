/*
 * Runs a three-state machine (playing, paused, asking to leave) fed by dispatcher requests, keys,
 * focus loss and the match stopping. Outside playing the scene's pace is held, so each way back to
 * playing must also release it. Pausing and asking need a started match, which "Started" marks and
 * GameStopped ends. Inject has to come before Awake, which subscribes through what it resolved.
 */
#include "ui/MatchPause.h"

#include "engine/Container.h"
#include "engine/EventUIDispatcher.h"
#include "engine/GamePace.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/TemplateFieldReader.h"
#include "match/GameplayController.h"

// Only the view list is copied; the state, match flag and subscription start afresh. The keys that
// end a pause are read in Update, hence the hook for running while held.
MatchPause::MatchPause(const MatchPause& other) : ComponentT(other), _closeOnResume(other._closeOnResume) {
  SetHooks(engine::HOOK_UPDATE | engine::HOOK_WHILE_HELD);
}

bool MatchPause::IsPauseEvent(const std::string& name) {
  for (const char* event : {PAUSE_REQUEST, RESUME_REQUEST, LEAVE_REQUEST, LEAVE_CONFIRMED, LEAVE_CANCELLED, PAUSED,
                            RESUMED, ASK_LEAVE})
    if (name == event) return true;
  return false;
}

void MatchPause::ReadFields(engine::TemplateFieldReader& reader) { reader.Field("_closeOnResume", _closeOnResume); }

void MatchPause::RemapRefs(const engine::CloneMap& map) {
  // A copied list still names the original's views, so each is pointed at its clone.
  for (auto& view : _closeOnResume) map.RemapInPlace(view);
}

void MatchPause::Inject(engine::Container& container) {
  _dispatcher = container.Resolve<EventUIDispatcher>();
  _gameplay = container.Resolve<GameplayController>();
}

void MatchPause::Awake() {
  if (_gameplay) _stopped = _gameplay->GameStopped.Subscribe([this](StopType type) { OnStopped(type); });
  if (!_dispatcher) return;
  // The handler holds a Ref and tests it, so an event raised after this component is gone does
  // nothing.
  _dispatcher->AddHandler("Started", [self = engine::Ref<MatchPause>(this)] {
    if (self) self->_inMatch = true;
  });
  Handle(PAUSE_REQUEST, &MatchPause::Pause);
  Handle(RESUME_REQUEST, &MatchPause::Resume);
  Handle(LEAVE_REQUEST, &MatchPause::AskLeave);
  Handle(LEAVE_CONFIRMED, &MatchPause::ConfirmLeave);
  Handle(LEAVE_CANCELLED, &MatchPause::CancelLeave);
}

void MatchPause::Handle(const char* request, void (MatchPause::*action)()) {
  _dispatcher->AddHandler(request, [self = engine::Ref<MatchPause>(this), action] {
    if (self) (self.Get()->*action)();
  });
}

// Esc steps back (pause, resume, or "no" to the question); P pauses and resumes.
void MatchPause::Update() {
  const auto& input = scene()->input();
  // Escape is tested first, so pressing both keys in one frame acts once. P leaves the leave
  // question alone.
  if (input.GetKeyDown(BACK_KEY)) {
    if (_state == State::Playing) Pause();
    else if (_state == State::Paused) Resume();
    else CancelLeave();
  } else if (input.GetKeyDown(PAUSE_KEY)) {
    if (_state == State::Playing) Pause();
    else if (_state == State::Paused) Resume();
  }
}

// The window losing focus pauses; getting it back does not resume on its own.
void MatchPause::OnApplicationPause(bool paused) {
  if (paused) Pause();
}

void MatchPause::OnDestroy() {
  // The pace belongs to the scene, not to this component, and would stay held without this.
  if (IsPaused() && scene()) Hold(false);
}

void MatchPause::Pause() {
  if (!_inMatch || _state != State::Playing) return;
  _state = State::Paused;
  Hold(true);
  Raise(PAUSED);
}

void MatchPause::Resume() {
  if (_state == State::Playing) return;
  _state = State::Playing;
  CloseOverlays();
  Hold(false);
  Raise(RESUMED);
}

void MatchPause::AskLeave() {
  if (!_inMatch || _state == State::AskingLeave) return;
  // Must be read before the state changes, since CancelLeave uses it to choose where to return.
  _askedFromPause = _state == State::Paused;
  _state = State::AskingLeave;
  CloseOverlays();
  // Needed when asked from a running match; from the pause screen the hold is already on.
  Hold(true);
  Raise(ASK_LEAVE);
}

void MatchPause::CancelLeave() {
  if (_state != State::AskingLeave) return;
  // Asked while playing, "no" goes through Resume, which releases the hold; asked from the pause
  // screen, the hold stays and only that screen is raised again.
  if (!_askedFromPause) return Resume();
  _state = State::Paused;
  Raise(PAUSED);
}

// The match runs again for the frame that handles "Break", as a leave without the
// question did.
void MatchPause::ConfirmLeave() {
  if (_state != State::AskingLeave) return;
  _state = State::Playing;
  Hold(false);
  Raise(BREAK);
}

void MatchPause::OnStopped(StopType) {
  // Cleared even when not paused, so no pause or question can open until the next "Started".
  _inMatch = false;
  if (!IsPaused()) return;
  _state = State::Playing;  // stopped from elsewhere while held: let the game go on
  CloseOverlays();
  Hold(false);
}

void MatchPause::Hold(bool held) { engine::GamePace::Of(*scene()).SetHeld(held); }

void MatchPause::CloseOverlays() {
  for (auto& view : _closeOnResume)
    if (view && view->IsShown()) view->Hide();
}

void MatchPause::Raise(const char* event) {
  if (_dispatcher) _dispatcher->Raise(event);
}
