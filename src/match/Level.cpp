/*
 * Arguments arrive by value and are moved in, sparing a second copy.
 */
#include "match/Level.h"

Level::Level(std::string name, std::string id, engine::AssetReference levelObjectRef)
    : _name(std::move(name)), _id(std::move(id)), _levelObjectRef(std::move(levelObjectRef)) {}
