// The creatures' models: one function each, shaping the parts from a style's colours and timing.
#pragma once

#include "decoration/CreatureModel.h"

namespace Verdane {

struct CreatureStyle;

namespace CreatureModels {

CreatureModel Frog(const CreatureStyle& a_oStyle);
CreatureModel Snail(const CreatureStyle& a_oStyle);
CreatureModel Turtle(const CreatureStyle& a_oStyle);
CreatureModel Lizard(const CreatureStyle& a_oStyle);
CreatureModel Bird(const CreatureStyle& a_oStyle);
CreatureModel Crane(const CreatureStyle& a_oStyle);
CreatureModel Butterfly(const CreatureStyle& a_oStyle);
CreatureModel Beetle(const CreatureStyle& a_oStyle);
CreatureModel Rabbit(const CreatureStyle& a_oStyle);
CreatureModel Fox(const CreatureStyle& a_oStyle);
CreatureModel Squirrel(const CreatureStyle& a_oStyle);

} // namespace CreatureModels

} // namespace Verdane
