/*
 * Draws a burst's random values once and computes everything else from its age. Play fills the
 * particle list and resets the clock, Update advances it, and the position, alpha and size queries
 * derive a particle's state on demand. No particle is ever stepped or removed singly; the list
 * stays whole until the next Play.
 */
#include "engine/ParticleBurst.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/TemplateFieldReader.h"

namespace engine {

void ParticleBurst::Play() {
  _particles.clear();
  Random outside;  // a burst played outside any scene draws a fixed pattern
  Random& random = scene() ? scene()->cosmeticRandom() : outside;
  for (int i = 0; i < count; ++i) {
    // Four draws per particle, in a fixed order: angle, speed, size, lifetime. Reordering them
    // changes the pattern a given random state produces.
    float angle = random.Range(0.f, 2 * mathf::PI);
    float launch = speed * random.Range(0.5f, 1.f);
    Particle p;
    p.velocity = {std::cos(angle) * launch, std::sin(angle) * launch};
    p.size = size * random.Range(0.6f, 1.2f);
    p.lifetime = lifetime * random.Range(0.6f, 1.f);
    _particles.push_back(p);
  }
  _age = 0;
  _played = true;
}

bool ParticleBurst::IsFinished() const {
  // A burst that has not played is not finished, or Update could destroy it early. With count 0 it
  // is finished as soon as it plays.
  if (!_played) return false;
  float longest = 0;
  for (const auto& p : _particles) longest = std::max(longest, p.lifetime);
  return _age >= longest;
}

float ParticleBurst::Progress(size_t i) const {
  // Does not check i; the callers do. A zero lifetime counts as fully elapsed, avoiding the
  // division.
  float life = _particles[i].lifetime;
  return life > 0 ? std::min(_age / life, 1.f) : 1.f;
}

// The speed falls linearly to zero over the particle's life: distance v*L*(t - t^2/2).
Vec3 ParticleBurst::ParticlePosition(size_t i) const {
  if (i >= _particles.size()) return transform().position();
  float t = Progress(i);
  const Particle& p = _particles[i];
  // At velocity 3 and lifetime 0.6, half the life covers 0.675 units and the full life 0.9.
  Vec2 travel = p.velocity * (p.lifetime * (t - t * t / 2));
  return transform().position() + Vec3(travel);
}

float ParticleBurst::ParticleAlpha(size_t i) const {
  if (i >= _particles.size()) return 0;
  return color.a * (1 - Progress(i));
}

float ParticleBurst::ParticleSize(size_t i) const {
  if (i >= _particles.size()) return 0;
  return _particles[i].size * (1 - 0.5f * Progress(i));
}

void ParticleBurst::Start() {
  // Keeps the particles of a burst already played, as Spawn does.
  if (!_played) Play();
}

void ParticleBurst::Update() {
  _age += time().deltaTime;
  if (destroyWhenDone && IsFinished()) scene()->Destroy(gameObject());
}

ParticleBurst& ParticleBurst::Spawn(Scene& scene, Vec3 position, Color color, int count, float lifetime) {
  GameObject& object = scene.CreateGameObject("ParticleBurst");
  object.transform().SetPosition(position);
  auto& burst = object.AddComponent<ParticleBurst>();
  burst.color = color;
  burst.count = count;
  burst.lifetime = lifetime;
  // Last, because Play reads count and lifetime while it creates the particles.
  burst.Play();
  return burst;
}

void ParticleBurst::ReadFields(TemplateFieldReader& reader) {
  reader.Field("color", color)
      .FieldInRange("count", count, 0, MAX_COUNT)
      .FieldInRange("lifetime", lifetime, 0.f, 60.f)
      .FieldInRange("speed", speed, 0.f, 1000.f)
      .FieldInRange("size", size, 0.f, 100.f)
      .Field("sprite", sprite)
      .Field("sortingOrder", sortingOrder)
      .Field("destroyWhenDone", destroyWhenDone);
}

}  // namespace engine
