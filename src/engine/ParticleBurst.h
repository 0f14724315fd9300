#pragma once
// Drawable data: a one-shot burst of small particles flying out from the object's
// position, slowing and fading over their lifetime. Directions, speeds and sizes are
// drawn from the scene's cosmetic stream when the burst plays, so they never
// change a match. The
// object destroys itself once every particle is gone (unless destroyWhenDone is off).
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

class Scene;
class TemplateFieldReader;

class ParticleBurst : public ComponentT<ParticleBurst> {
 public:
  ParticleBurst() { SetHooks(HOOK_UPDATE); }

  Color color = Color::White();
  static constexpr int MAX_COUNT = 1000;
  int count = 12;
  float lifetime = 0.6f;  // seconds; each particle lives 60-100% of it
  float speed = 3;        // world units per second at the start, before jitter
  float size = 0.2f;      // world units
  std::string sprite = "particle";
  int sortingOrder = 50;
  bool destroyWhenDone = true;

  struct Particle {
    Vec2 velocity;
    float size = 0;
    float lifetime = 0;
  };

  // A new burst at the object's position, from now. Start plays one if none was.
  void Play();
  float Age() const { return _age; }
  bool IsFinished() const;
  const std::vector<Particle>& Particles() const { return _particles; }
  // Where particle i is now (world units) and how opaque; alpha 0 once it is gone.
  Vec3 ParticlePosition(size_t i) const;
  float ParticleAlpha(size_t i) const;
  float ParticleSize(size_t i) const;

  void Start() override;
  void Update() override;

  // A burst on a new object at `position`.
  static ParticleBurst& Spawn(Scene& scene, Vec3 position, Color color, int count, float lifetime);

  void ReadFields(TemplateFieldReader& reader);

 private:
  float Progress(size_t i) const;
  std::vector<Particle> _particles;
  float _age = 0;
  bool _played = false;
};

}  // namespace engine
