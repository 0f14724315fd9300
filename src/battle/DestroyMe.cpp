/*
 * Start launches a coroutine that waits out _liveTime, then destroys the object through its scene.
 */
#include "battle/DestroyMe.h"

#include "engine/Scene.h"

void DestroyMe::Start() { StartCoroutine(WaitAndDestroy()); }

engine::Routine DestroyMe::WaitAndDestroy() {
  co_await engine::WaitForSeconds(_liveTime);
  if (scene()) scene()->Destroy(gameObject());
}
