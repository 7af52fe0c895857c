// Paints a checked sprite recipe into an image. Each shape is a signed distance field sampled at
// pixel centres, so edges are antialiased over the shape's softness; shapes are composited in
// order, each fill under its own outline (in a tiling recipe, also shifted by whole tiles where
// they cross an edge), noise layers as sprite_recipe.h says. The same recipe always gives the same
// bytes.
#pragma once

#include "platform/text/sprite_image.h"
#include "platform/text/sprite_recipe.h"

#include <string>

namespace hf {

SpriteImage paintSprite(const SpriteRecipe& recipe, std::string name);

// How many pixels painting the recipe visits, at most: what kMaxPaintSteps bounds.
double paintSteps(const SpriteRecipe& recipe);

} // namespace hf
