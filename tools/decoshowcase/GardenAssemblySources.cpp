// The garden's scene-building sources, as the game builds its scene.
#include "app/GardenAssembly.inc"
