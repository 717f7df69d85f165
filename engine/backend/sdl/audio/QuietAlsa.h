// On a machine without a sound card, ALSA writes its own errors to stderr while SDL looks for a
// device: eight lines of library internals before the game's one clear warning. While alive, this
// keeps them out of the terminal; the caller logs what the probe found.
#pragma once

namespace engine {

class QuietAlsa {
public:
    QuietAlsa();
    ~QuietAlsa();
    QuietAlsa(const QuietAlsa&) = delete;
    QuietAlsa& operator=(const QuietAlsa&) = delete;

    /// How many messages ALSA had while quiet (all of this process's, from any thread).
    static int Swallowed();

private:
    void* library_ = nullptr;
    void* setHandler_ = nullptr;
};

} // namespace engine
