// The garden's scene-building sources, compiled once for every in-process assembly test.
#include "app/GardenAssembly.inc"
