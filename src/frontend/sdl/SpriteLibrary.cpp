/*
 * Paints sprites from their recipes, uploads them as textures and hands them out by name. Get
 * looks among the uploaded sprites first, then has Finish paint or await the pixels and make the
 * textures. Painting may run on any thread and touches only the shared Painting, where each job's
 * atomic state says who owns its levels. SDL calls stay in Make and Upload, which run on the
 * thread that constructs the library or calls Get.
 */
#include "frontend/sdl/SpriteLibrary.h"

#include <thread>
#include <utility>

#include "engine/Log.h"

namespace frontend {

namespace {
constexpr int SMALLEST_COPY = 8;
constexpr int PLACEHOLDER_SIZE = 32;
}  // namespace

SpriteLibrary::SpriteLibrary(SDL_Renderer* renderer, engine::WorkerPool* workers)
    : _renderer(renderer), _workers(workers), _painting(std::make_shared<Painting>()) {
  _painting->recipes = AllSpriteRecipes();
  size_t count = _painting->recipes.size();
  _painting->jobs = std::make_unique<Job[]>(count);
  for (size_t i = 0; i < count; ++i) _index.emplace(_painting->recipes[i].name, i);
  // Made up front, so that Get has a sprite to return when a name is unknown or a painting fails.
  _placeholder = Make("placeholder", Levels(Checkerboard(PLACEHOLDER_SIZE), PLACEHOLDER_SIZE, PLACEHOLDER_SIZE, false));
}

void SpriteLibrary::PaintInBackground() {
  // Taking the pointer out of the member is what makes later calls do nothing.
  engine::WorkerPool* workers = std::exchange(_workers, nullptr);
  if (!workers || workers->WorkerCount() == 0) return;
  _inBackground = true;
  for (size_t i = 0; i < _painting->recipes.size(); ++i) {
    if (_painting->jobs[i].state.load(std::memory_order_relaxed) != 0) continue;  // painted here already
    // Each task holds its own share of the recipes and jobs, so a task that runs after the library
    // is gone still has valid memory and finds the cancelled flag set.
    std::shared_ptr<Painting> painting = _painting;
    workers->Submit([painting, i] {
      if (!painting->cancelled.load(std::memory_order_relaxed)) PaintOnce(*painting, i, &painting->cancelled);
    });
  }
}

void SpriteLibrary::WaitForBackground() {
  if (!_inBackground) return;  // nothing was handed over: each sprite is painted when drawn
  for (size_t i = 0; i < _painting->recipes.size(); ++i) {
    while (_painting->jobs[i].state.load(std::memory_order_acquire) != 2) {
      // After a cancel, queued tasks return without painting, so the waiting thread paints what is
      // left itself. It passes no stop flag, as the flag already set would make it give up each
      // time.
      if (_painting->cancelled.load(std::memory_order_relaxed)) PaintOnce(*_painting, i, nullptr);  // no worker will
      std::this_thread::yield();
    }
  }
}

// Sprites still waiting are not painted for nobody.
SpriteLibrary::~SpriteLibrary() { StopBackground(); }

// The exchange from 0 to 1 claims the job, so one thread at a time paints it and the others return
// at once. A return therefore does not mean that the sprite is done: callers check for state 2.
void SpriteLibrary::PaintOnce(Painting& painting, size_t index, const std::atomic<bool>* stop) {
  Job& job = painting.jobs[index];
  int waiting = 0;
  if (!job.state.compare_exchange_strong(waiting, 1, std::memory_order_acquire)) return;
  try {
    std::optional<std::vector<Level>> levels = Paint(painting.recipes[index], stop);
    if (!levels) {
      // Back to waiting with the levels untouched, so that another thread can claim the job.
      job.state.store(0, std::memory_order_release);
      return;
    }
    job.levels = std::move(*levels);
  } catch (...) {
    // State 2 with no levels marks a failed painting. Were the exception to leave the state at 1,
    // Finish would wait for ever.
    job.levels.clear();  // drawn as the placeholder
  }
  // The release pairs with the acquire loads of state 2, so whoever sees 2 also sees the finished
  // levels.
  job.state.store(2, std::memory_order_release);
}

const Sprite& SpriteLibrary::Finish(const std::string& name, size_t index) {
  Job& job = _painting->jobs[index];
  // Loops because a worker may hold the job, or may give it up on a cancel; in that case the next
  // round claims it here.
  while (job.state.load(std::memory_order_acquire) != 2) {
    PaintOnce(*_painting, index, nullptr);  // here, unless a worker is at it
    if (job.state.load(std::memory_order_acquire) != 2) std::this_thread::yield();
  }
  if (job.levels.empty()) {
    engine::Log::Error("SpriteLibrary", "Cannot paint \"" + name + "\"");
    return _placeholder;
  }
  const SpriteRecipe& recipe = _painting->recipes[index];
  Sprite sprite = Make(recipe.name, job.levels);
  sprite.style = recipe.style;
  sprite.border = recipe.border;
  // The textures hold the pixels now, so this copy is freed. Get finds the sprite in _sprites from
  // here on and does not come back to the emptied job.
  job.levels = {};
  // References into an unordered_map survive rehashing, so sprites handed out earlier stay valid
  // as more are added.
  return _sprites.emplace(recipe.name, std::move(sprite)).first->second;
}

// Sliced sprites keep their borders in full-size pixels, so they get no smaller copies.
std::optional<std::vector<SpriteLibrary::Level>> SpriteLibrary::Paint(const SpriteRecipe& recipe,
                                                                      const std::atomic<bool>* stop) {
  ArtCanvas canvas(recipe.width, recipe.height);
  recipe.paint(canvas);
  std::vector<uint8_t> pixels = canvas.Pixels(stop);
  // Once the flag is set the pixels may be incomplete, so they are dropped.
  if (stop && stop->load(std::memory_order_relaxed)) return std::nullopt;
  return Levels(std::move(pixels), recipe.width, recipe.height, recipe.style != SpriteStyle::Sliced);
}

const Sprite& SpriteLibrary::Get(const std::string& name) {
  std::string resolved = ResolveSpriteAlias(name);
  auto it = _sprites.find(resolved);
  if (it != _sprites.end()) return it->second;
  auto recipe = _index.find(resolved);
  if (recipe != _index.end()) return Finish(resolved, recipe->second);
  // Keyed by the name as asked for, not the resolved one, so two aliases of a missing sprite would
  // be reported separately.
  if (_reported.insert(name).second) engine::Log::Warning("SpriteLibrary", "No sprite named \"" + name + "\"");
  return _placeholder;
}

// True for a sprite that has a recipe, whether or not it has been painted yet.
bool SpriteLibrary::Has(const std::string& name) const { return _index.count(ResolveSpriteAlias(name)) > 0; }

std::vector<SpriteLibrary::Level> SpriteLibrary::Levels(std::vector<uint8_t> pixels, int width, int height,
                                                        bool withSmallerCopies) {
  std::vector<Level> levels;
  while (true) {
    levels.push_back({pixels, width, height});
    // Stops before either side would fall below the smallest size: 64x64 gives 64, 32, 16 and 8,
    // while 64x16 gives only 64x16 and 32x8.
    if (!withSmallerCopies || width / 2 < SMALLEST_COPY || height / 2 < SMALLEST_COPY) break;
    pixels = HalfSize(pixels, width, height);
    width /= 2;
    height /= 2;
  }
  return levels;
}

Sprite SpriteLibrary::Make(const std::string& name, const std::vector<Level>& levels) {
  Sprite sprite;
  sprite.name = name;
  for (const Level& level : levels)
    sprite.levels.push_back({Upload(level.pixels, level.width, level.height), level.width, level.height});
  return sprite;
}

TextureHandle SpriteLibrary::Upload(const std::vector<uint8_t>& pixels, int width, int height) {
  TextureHandle texture(SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, width, height));
  if (!texture) {
    engine::Log::Error("SpriteLibrary", std::string("Cannot create a texture: ") + SDL_GetError());
    // The empty handle still goes into the sprite's levels, so the sprite keeps its size but has a
    // null texture there.
    return texture;
  }
  SDL_UpdateTexture(texture.get(), nullptr, pixels.data(), width * 4);
  SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(texture.get(), SDL_ScaleModeLinear);
  return texture;
}

// Each output pixel is made from a 2x2 block, its colours weighted by alpha so that transparent
// pixels do not darken the edges. One opaque white pixel and three clear black ones give colour
// 255 / 1 = 255 and alpha 1 / 4 * 255 = 64 rounded; a plain average would turn the white to grey.
std::vector<uint8_t> SpriteLibrary::HalfSize(const std::vector<uint8_t>& pixels, int width, int height) {
  // An odd last row or column is left out.
  int w = width / 2, h = height / 2;
  std::vector<uint8_t> out(static_cast<size_t>(w * h * 4));
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      float rgb[3] = {0, 0, 0}, alpha = 0;
      for (int dy = 0; dy < 2; ++dy)
        for (int dx = 0; dx < 2; ++dx) {
          const uint8_t* p = &pixels[static_cast<size_t>(((y * 2 + dy) * width + x * 2 + dx) * 4)];
          float a = p[3] / 255.f;
          for (int c = 0; c < 3; ++c) rgb[c] += p[c] * a;
          alpha += a;
        }
      uint8_t* q = &out[static_cast<size_t>((y * w + x) * 4)];
      // A fully transparent block has no weight to divide by, so its colour is set to 0.
      for (int c = 0; c < 3; ++c) q[c] = static_cast<uint8_t>(alpha > 0 ? rgb[c] / alpha + 0.5f : 0);
      q[3] = static_cast<uint8_t>(alpha / 4 * 255.f + 0.5f);
    }
  return out;
}

std::vector<uint8_t> SpriteLibrary::Checkerboard(int size) {
  std::vector<uint8_t> pixels(static_cast<size_t>(size * size * 4));
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      // Squares of 8 pixels, magenta where the column and row numbers add up to an even number: 4
      // by 4 of them at size 32.
      bool magenta = ((x / 8) + (y / 8)) % 2 == 0;
      uint8_t* p = &pixels[static_cast<size_t>((y * size + x) * 4)];
      p[0] = magenta ? 255 : 20;
      p[1] = 0;
      p[2] = magenta ? 255 : 20;
      p[3] = 255;
    }
  return pixels;
}

}  // namespace frontend
