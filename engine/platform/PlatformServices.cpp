#include "engine/platform/PlatformServices.h"

#include "engine/platform/MemoryFileSystem.h"

namespace engine {

PlatformServices::PlatformServices(Scene&)
    : ownFiles_(std::make_unique<MemoryFileSystem>()), ownClock_(std::make_unique<ManualClock>()),
      ownApp_(std::make_unique<FixedAppInfo>()), files_(ownFiles_.get()), clock_(ownClock_.get()),
      app_(ownApp_.get()) {}

} // namespace engine
