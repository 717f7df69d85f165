// Colour quantisation by a self-organising map of 256 neurons (NeuQuant, Dekker 1994): learns a
// palette from a sample of an image's pixels and then maps any colour to its nearest entry.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

class NeuQuant {
public:
    static constexpr int kNetSize = 256;
    static constexpr int kBestSampleFactor = 1;
    static constexpr int kFastestSampleFactor = 30;

    NeuQuant();

    /// Learns the palette from pixels of bytesPerPixel bytes each (3: RGB, 4: RGBA, alpha ignored).
    /// sampleFactor: 1 looks at every pixel, 30 at one in thirty; clamped to that range, and images
    /// too small to sample sparsely are read whole.
    void Learn(const uint8_t* pixels, size_t pixelCount, int bytesPerPixel, int sampleFactor);

    /// The learnt colours as 256 RGB triples, in index order.
    const std::array<uint8_t, kNetSize * 3>& Palette() const { return palette_; }

    /// Index of the palette entry nearest to the colour (sum of channel distances).
    int Map(int r, int g, int b) const;

    /// Map through a table of 6 bits per channel, filled on demand: each cell is searched once, at its
    /// centre, so a whole frame costs a few thousand searches instead of one per pixel.
    uint8_t MapCached(uint8_t r, uint8_t g, uint8_t b);

private:
    void Reset();
    int Contest(int r, int g, int b);
    void AlterSingle(int alpha, int i, int r, int g, int b);
    void AlterNeighbours(int rad, int i, int r, int g, int b);
    void UpdateRadPower(int rad, int alpha);
    void Unbias();
    void BuildIndex();

    // Neurons as parallel arrays so the competition loop vectorises.
    alignas(32) std::array<int32_t, kNetSize> r_{}, g_{}, b_{};
    alignas(32) std::array<int32_t, kNetSize> freq_{}, bias_{};
    std::array<int32_t, kNetSize> radPower_{};
    // After learning: neurons sorted by green with their original index, and where each green starts.
    std::array<std::array<int32_t, 4>, kNetSize> sorted_{};
    std::array<int32_t, 256> greenIndex_{};
    std::array<uint8_t, kNetSize * 3> palette_{};
    std::vector<uint16_t> cache_; // 0xFFFF: not yet searched
};

} // namespace engine
