#pragma once
// Every sprite uploaded once as a WebGL texture. An unknown name draws a checkerboard
// and is reported once. Aliases resolve through the function the app hands in.
#include <functional>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "frontend/web/WebSprite.h"

namespace webfront {

class SpriteBank {
 public:
  using AliasResolver = std::function<std::string(const std::string&)>;
  SpriteBank(std::vector<SpriteArt> art, AliasResolver resolve);

  const WebSprite& Get(const std::string& name);
  size_t Count() const { return _sprites.size(); }

 private:
  static GlTexture Upload(const SpriteArt& art, bool mipmaps);
  std::unordered_map<std::string, WebSprite> _sprites;
  std::unordered_map<std::string, const WebSprite*> _resolved;
  AliasResolver _resolve;
  WebSprite _placeholder;
  std::set<std::string> _reported;
};

}  // namespace webfront
