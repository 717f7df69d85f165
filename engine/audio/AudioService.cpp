#include "engine/audio/AudioService.h"

namespace engine {

AudioService::AudioService(Scene& /*scene*/) {}

} // namespace engine
