/*
 * Forwards a component's requests to the scene that holds its object. Without a scene, SetEnabled
 * only sets the flag, starting a coroutine returns an empty handle and stopping one does nothing.
 */
#include "engine/Component.h"

#include <cxxabi.h>

#include <cstdlib>
#include <typeinfo>

#include "engine/GameObject.h"
#include "engine/Scene.h"

namespace engine {

// Object is built afresh rather than copied, and the attachment and lifecycle flags keep their
// defaults.
Component::Component(const Component& other) : Object(), _enabled(other._enabled), _hooks(other._hooks) {}

Transform& Component::transform() const { return _gameObject->transform(); }
Scene* Component::scene() const { return _gameObject ? _gameObject->scene() : nullptr; }
const Time& Component::time() const { return scene()->time(); }

void Component::SetEnabled(bool value) {
  if (_enabled == value) return;
  _enabled = value;
  Scene* s = scene();
  if (!s || !_gameObject->activeInHierarchy()) return;
  if (value) s->EnableComponent(*this);
  else s->DisableComponent(*this);
}

RoutineHandle Component::StartCoroutine(Routine routine) {
  Scene* s = scene();
  return s ? s->StartRoutine(*this, std::move(routine)) : RoutineHandle{};
}

void Component::StopCoroutine(RoutineHandle handle) {
  if (Scene* s = scene()) s->StopRoutine(handle);
}

void Component::StopAllCoroutines() {
  if (Scene* s = scene()) s->StopRoutinesOf(*this);
}

std::string Component::TypeName() const {
  const char* mangled = typeid(*this).name();
  int status = 0;
  char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
  std::string name = status == 0 && demangled ? demangled : mangled;
  // The demangled buffer is malloc'ed and ours to free; name already holds a copy, and freeing
  // null is harmless.
  std::free(demangled);
  // "engine::Camera" becomes "Camera".
  auto colon = name.rfind("::");
  return colon == std::string::npos ? name : name.substr(colon + 2);
}

}  // namespace engine
