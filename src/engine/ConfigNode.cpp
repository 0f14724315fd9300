/*
 * Rewraps each child as a ConfigNode, in order, so loaders keep the short getters.
 */
#include "engine/ConfigNode.h"

std::vector<ConfigNode> ConfigNode::Items() const {
  std::vector<ConfigNode> items;
  for (const auto& item : JsonNode::Items()) items.emplace_back(item);
  return items;
}
