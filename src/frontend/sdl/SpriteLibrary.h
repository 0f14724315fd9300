#pragma once
// Every sprite of SpriteRecipe.h, painted once and uploaded when first drawn.
// Painting is pure arithmetic on a private canvas, so with a worker pool the sprites
// are painted in the background once asked to (after the first frame, which draws only
// a few: the start-up needs the cores meanwhile); a sprite asked for before its turn
// is painted at once on the asking thread. The texture is always made on the drawing
// thread, from the same pixels whoever painted them. An unknown name draws a loud
// checkerboard and is reported once.
#include <atomic>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/WorkerPool.h"
#include "frontend/sdl/Sprite.h"
#include "frontend/sdl/SpriteRecipe.h"

namespace frontend {

class SpriteLibrary {
 public:
  // Without workers each sprite is painted on the calling thread when first drawn.
  explicit SpriteLibrary(SDL_Renderer* renderer, engine::WorkerPool* workers = nullptr);
  ~SpriteLibrary();
  SpriteLibrary(const SpriteLibrary&) = delete;
  SpriteLibrary& operator=(const SpriteLibrary&) = delete;

  // Hands every sprite not painted yet to the workers; once, later calls do nothing.
  void PaintInBackground();
  // Blocks until every sprite handed to the workers is painted; for tests and tools.
  void WaitForBackground();
  // Sprites the workers have not begun are left for whoever draws them first.
  void StopBackground() { _painting->cancelled.store(true, std::memory_order_relaxed); }

  const Sprite& Get(const std::string& name);
  bool Has(const std::string& name) const;
  size_t Count() const { return _index.size(); }

  // RGBA8 pixels, rows from the top: halves the size, averaging with alpha weights.
  static std::vector<uint8_t> HalfSize(const std::vector<uint8_t>& pixels, int width, int height);

 private:
  // One size of a sprite, painted and not yet uploaded.
  struct Level {
    std::vector<uint8_t> pixels;
    int width, height;
  };

  // A sprite's painting: 0 waiting, 1 being painted, 2 done.
  struct Job {
    std::atomic<int> state{0};
    std::vector<Level> levels;
  };
  // Shared with the background tasks, which may outlive the library.
  struct Painting {
    std::vector<SpriteRecipe> recipes;
    std::unique_ptr<Job[]> jobs;
    std::atomic<bool> cancelled{false};
  };

  // Paints the sprite unless someone else is or has; with `stop` set midway it is left
  // waiting again, for whoever draws it.
  static void PaintOnce(Painting& painting, size_t index, const std::atomic<bool>* stop);
  const Sprite& Finish(const std::string& name, size_t index);
  static std::optional<std::vector<Level>> Paint(const SpriteRecipe& recipe, const std::atomic<bool>* stop);
  static std::vector<Level> Levels(std::vector<uint8_t> pixels, int width, int height, bool withSmallerCopies);
  Sprite Make(const std::string& name, const std::vector<Level>& levels);
  TextureHandle Upload(const std::vector<uint8_t>& pixels, int width, int height);
  static std::vector<uint8_t> Checkerboard(int size);

  SDL_Renderer* _renderer;
  engine::WorkerPool* _workers;  // null once the sprites are handed over
  bool _inBackground = false;
  std::shared_ptr<Painting> _painting;
  std::unordered_map<std::string, size_t> _index;    // recipe by name
  std::unordered_map<std::string, Sprite> _sprites;  // uploaded
  Sprite _placeholder;
  std::set<std::string> _reported;
};

}  // namespace frontend
