/*
 * Gives a new PlatformServices its working defaults, so the accessors are usable before any Set
 * call.
 */
#include "engine/platform/PlatformServices.h"

#include "engine/platform/MemoryFileSystem.h"

namespace engine {

// The raw pointers are taken from the owned doubles, which must therefore stay declared first in
// the class. shell_ gets its default there instead.
PlatformServices::PlatformServices(Scene&)
    : ownFiles_(std::make_unique<MemoryFileSystem>()), ownClock_(std::make_unique<ManualClock>()),
      ownApp_(std::make_unique<FixedAppInfo>()), ownNotifications_(std::make_unique<RecordingNotificationService>()),
      ownUrls_(std::make_unique<RecordingUrlOpener>()), ownRemote_(std::make_unique<ManualRemoteSettings>()),
      ownAnalytics_(std::make_unique<RecordingAnalytics>()), files_(ownFiles_.get()), clock_(ownClock_.get()),
      app_(ownApp_.get()), notifications_(ownNotifications_.get()), urls_(ownUrls_.get()), remote_(ownRemote_.get()),
      analytics_(ownAnalytics_.get()) {}

} // namespace engine
