#include "engine/backend/sdl/audio/QuietAlsa.h"

#include <atomic>

#include <dlfcn.h>

namespace engine {

namespace {

// libasound's error hook, declared here so the game needs neither its headers nor a link to it:
// SDL loads the library itself, and the same loaded copy is the one whose hook is set.
using ErrorHandler = void (*)(const char* file, int line, const char* function, int err, const char* fmt, ...);
using SetErrorHandler = int (*)(ErrorHandler);

std::atomic<int> g_swallowed{0};

void Swallow(const char*, int, const char*, int, const char*, ...) { ++g_swallowed; }

} // namespace

QuietAlsa::QuietAlsa() {
    // Without libasound on the machine SDL cannot use ALSA either: nothing to quieten.
    library_ = ::dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
    if (!library_) return;
    setHandler_ = ::dlsym(library_, "snd_lib_error_set_handler");
    if (setHandler_) reinterpret_cast<SetErrorHandler>(setHandler_)(&Swallow);
}

QuietAlsa::~QuietAlsa() {
    // Null brings back ALSA's own printing for whatever happens after the probe.
    if (setHandler_) reinterpret_cast<SetErrorHandler>(setHandler_)(nullptr);
    if (library_) ::dlclose(library_);
}

int QuietAlsa::Swallowed() { return g_swallowed.load(); }

} // namespace engine
