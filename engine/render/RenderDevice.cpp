/*
 * Default read-back for devices without an asynchronous one: Begin reads at once and stores the
 * image under a ticket, and Collect hands it over without ever being Pending.
 */
#include "engine/render/RenderDevice.h"

#include "engine/render/Texture.h"

namespace engine {

uint64_t RenderDevice::BeginReadPixels(const RenderTarget* target) {
    auto image = std::make_unique<Texture>();
    if (!ReadPixels(target, *image)) return 0;
    // Tickets count from 1, leaving 0 to mean failure.
    const uint64_t ticket = nextReadback_++;
    readbacks_[ticket] = std::move(image);
    return ticket;
}

ReadbackStatus RenderDevice::CollectPixels(uint64_t ticket, Texture& out, bool) {
    auto it = readbacks_.find(ticket);
    if (it == readbacks_.end()) return ReadbackStatus::Failed;
    const Texture& image = *it->second;
    std::vector<uint8_t> pixels = image.pixels();
    const bool ok = out.SetPixels(image.width(), image.height(), std::move(pixels));
    // Erased even if SetPixels failed, so a ticket works once.
    readbacks_.erase(it);
    return ok ? ReadbackStatus::Ready : ReadbackStatus::Failed;
}

} // namespace engine
