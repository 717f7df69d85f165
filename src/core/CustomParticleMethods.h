// Seam: SetEnabled(emission) and SetRadius(shape) are written once the engine has a particle system
// with emission and shape settings.
#pragma once

namespace TarnwickCore {

class CustomParticleMethods {
public:
    CustomParticleMethods() = delete;
};

} // namespace TarnwickCore
