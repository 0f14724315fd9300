/*
 * Sole owner of a texture id: moving passes the id on, and destruction deletes it, so the GL
 * context must still be current then.
 */
#pragma once
// A WebGL texture owned by the frontend, with its size in pixels.
#include <GLES3/gl3.h>

namespace webfront {

class GlTexture {
 public:
  GlTexture() = default;
  GlTexture(GLuint id, int width, int height) : _id(id), _width(width), _height(height) {}
  ~GlTexture() { Release(); }
  // The members start at their defaults, so the assignment's Release finds id 0 and deletes
  // nothing.
  GlTexture(GlTexture&& other) noexcept { *this = static_cast<GlTexture&&>(other); }
  GlTexture& operator=(GlTexture&& other) noexcept {
    if (this != &other) {
      Release();
      _id = other._id;
      _width = other._width;
      _height = other._height;
      // The source forgets the id; otherwise both objects would delete the same texture.
      other._id = 0;
    }
    return *this;
  }
  GlTexture(const GlTexture&) = delete;
  GlTexture& operator=(const GlTexture&) = delete;

  GLuint Id() const { return _id; }
  int Width() const { return _width; }
  int Height() const { return _height; }

 private:
  void Release() {
    if (_id) glDeleteTextures(1, &_id);
    _id = 0;
  }
  GLuint _id = 0;
  int _width = 0;
  int _height = 0;
};

}  // namespace webfront
