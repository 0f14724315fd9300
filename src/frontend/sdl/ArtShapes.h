#pragma once
// Signed distances for drawing sprites by code: negative inside, positive outside.
// Coordinates: y up, the sprite's height spans -1..1 and its width -aspect..aspect.
// Every shape returns a bound that never exceeds the true distance, so the painter
// may skip supersampling where a whole pixel is clearly inside or outside.
#include <functional>
#include <vector>

#include "engine/Math.h"

namespace frontend::art {

using engine::Vec2;
using Shape = std::function<float(Vec2)>;

Shape Circle(Vec2 centre, float radius);
Shape Ring(Vec2 centre, float radius, float thickness);  // radius to the middle of the band
Shape Box(Vec2 centre, Vec2 halfSize);
Shape RoundedBox(Vec2 centre, Vec2 halfSize, float cornerRadius);
Shape Polygon(std::vector<Vec2> points);  // any simple polygon, either winding
Shape Capsule(Vec2 a, Vec2 b, float radius);  // a thick line with round ends
Shape Star(Vec2 centre, float outerRadius, float innerRadius, int points, float rotationDegrees = 0);

Shape Union(Shape a, Shape b);
Shape Union(std::vector<Shape> shapes);
Shape Subtract(Shape from, Shape cut);
Shape Intersect(Shape a, Shape b);
Shape Grow(Shape shape, float amount);  // rounder and larger by `amount`

}  // namespace frontend::art
