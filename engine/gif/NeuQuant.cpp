/*
 * Trains a line of 256 colour neurons on sampled pixels, then turns them into a palette with a
 * quick nearest-colour search. Learn resets the neurons, lets each sample pull its winner and the
 * winner's neighbours closer while rate and radius shrink, and finally rounds to 8 bits and builds
 * the green index. Map and MapCached depend on those last two steps, so Learn has to run before
 * them. All arithmetic is fixed-point integer.
 */
#include "engine/gif/NeuQuant.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace engine {

namespace {

// Candidate strides through the picture. A prime that doesn't divide the byte count spreads the
// samples instead of falling into step with the rows.
constexpr int kPrimes[4] = {499, 491, 487, 503};
constexpr int kMinPictureBytes = 3 * 503;
constexpr int kCycles = 100;

constexpr int kNetBiasShift = 4; // colours are learnt with 4 extra bits of precision
constexpr int kIntBiasShift = 16;
constexpr int kIntBias = 1 << kIntBiasShift;
constexpr int kGammaShift = 10;
constexpr int kBetaShift = 10;
constexpr int kBeta = kIntBias >> kBetaShift;
constexpr int kBetaGamma = kIntBias << (kGammaShift - kBetaShift);

constexpr int kInitRad = NeuQuant::kNetSize >> 3;
constexpr int kRadiusBiasShift = 6;
constexpr int kRadiusBias = 1 << kRadiusBiasShift;
constexpr int kInitRadius = kInitRad * kRadiusBias;
constexpr int kRadiusDec = 30;

constexpr int kAlphaBiasShift = 10;
constexpr int kInitAlpha = 1 << kAlphaBiasShift;
constexpr int kRadBiasShift = 8;
constexpr int kRadBias = 1 << kRadBiasShift;
// Scale of the neighbour weights, 1 << 18 = 262144: a weight of that size would move a neuron all
// the way to the sample.
constexpr int kAlphaRadBias = 1 << (kAlphaBiasShift + kRadBiasShift);

// Lies outside the palette indices 0..255, which is why cache slots are 16 bits wide.
constexpr uint16_t kUnknown = 0xFFFF;

} // namespace

NeuQuant::NeuQuant() { Reset(); }

void NeuQuant::Reset() {
    for (int i = 0; i < kNetSize; ++i) {
        // Neuron 100 starts at (100 << 12) / 256 = 1600, which is grey level 100 with 4 fraction
        // bits.
        const int v = (i << (kNetBiasShift + 8)) / kNetSize; // along the grey diagonal
        r_[i] = g_[i] = b_[i] = v;
        freq_[i] = kIntBias / kNetSize;
        bias_[i] = 0;
    }
}

// Picks two winners: the truly nearest neuron pays for the win in its frequency and bias, while
// the one nearest after bias is returned and gets moved.
int NeuQuant::Contest(int r, int g, int b) {
    // Every neuron's distance and biased distance in one vectorised pass. Each distance carries its
    // neuron's index in the low byte, so one minimum gives the nearest neuron and, among equals, the
    // first. Frequent winners pay through their bias so rare colours still get neurons.
    int32_t nearest = INT32_MAX, nearestBiased = INT32_MAX;
    for (int i = 0; i < kNetSize; ++i) {
        const int d = std::abs(r_[i] - r) + std::abs(g_[i] - g) + std::abs(b_[i] - b);
        nearest = std::min(nearest, d * 256 + i);
        // One win lowers the bias by 65536, which the shift by 12 turns into 16 units of extra
        // distance, one 8-bit level. The low byte still holds the index when the biased distance
        // is negative.
        nearestBiased = std::min(nearestBiased, (d - (bias_[i] >> (kIntBiasShift - kNetBiasShift))) * 256 + i);
        const int betaFreq = freq_[i] >> kBetaShift;
        freq_[i] -= betaFreq;
        bias_[i] += betaFreq << kGammaShift;
    }
    const int best = nearest & 0xFF;
    freq_[best] += kBeta;
    bias_[best] -= kBetaGamma;
    return nearestBiased & 0xFF;
}

// Moves one neuron by alpha / 1024 of its distance to the sample: at alpha 512, a value of 1600
// with a sample of 800 becomes 1200. At the starting alpha it lands on the sample.
void NeuQuant::AlterSingle(int alpha, int i, int r, int g, int b) {
    r_[i] -= (alpha * (r_[i] - r)) / kInitAlpha;
    g_[i] -= (alpha * (g_[i] - g)) / kInitAlpha;
    b_[i] -= (alpha * (b_[i] - b)) / kInitAlpha;
}

// Both bounds are exclusive, so the pull reaches rad - 1 neurons each way and stops at the ends of
// the line. The winner is left out, having been moved by AlterSingle.
void NeuQuant::AlterNeighbours(int rad, int i, int r, int g, int b) {
    const int lo = std::max(i - rad, -1);
    const int hi = std::min(i + rad, kNetSize);
    int j = i + 1, k = i - 1, m = 1;
    while (j < hi || k > lo) {
        const int a = radPower_[m++];
        if (j < hi) {
            r_[j] -= (a * (r_[j] - r)) / kAlphaRadBias;
            g_[j] -= (a * (g_[j] - g)) / kAlphaRadBias;
            b_[j] -= (a * (b_[j] - b)) / kAlphaRadBias;
            ++j;
        }
        if (k > lo) {
            r_[k] -= (a * (r_[k] - r)) / kAlphaRadBias;
            g_[k] -= (a * (g_[k] - g)) / kAlphaRadBias;
            b_[k] -= (a * (b_[k] - b)) / kAlphaRadBias;
            --k;
        }
    }
}

void NeuQuant::UpdateRadPower(int rad, int alpha) {
    // Weights fall off with the square of the distance: for rad 32 and alpha 1024, entry 0 is
    // 262144 and entry 16 is 196608, three quarters of it. With rad 0 the loop doesn't run, so
    // nothing is divided by 0.
    for (int i = 0; i < rad; ++i) radPower_[i] = alpha * (((rad * rad - i * i) * kRadBias) / (rad * rad));
}

void NeuQuant::Learn(const uint8_t* pixels, size_t pixelCount, int bytesPerPixel, int sampleFactor) {
    Reset();
    // Cached answers refer to the previous palette and have to go.
    cache_.assign(size_t{1} << 18, kUnknown);
    const size_t byteCount = pixelCount * 3; // the sampling rules count RGB bytes
    // Without pixels the grey ramp from Reset becomes the palette, so lookups still work.
    if (pixelCount == 0 || !pixels) {
        Unbias();
        BuildIndex();
        return;
    }
    int factor = std::clamp(sampleFactor, kBestSampleFactor, kFastestSampleFactor);
    if (byteCount < static_cast<size_t>(kMinPictureBytes)) factor = 1;
    const int alphaDec = 30 + (factor - 1) / 3;
    const size_t samples = pixelCount / static_cast<size_t>(factor);
    // Spaces out about 100 decay steps: 921600 pixels at factor 10 give 92160 samples and a step
    // every 921. The minimum of 1 keeps the modulo below from dividing by 0.
    const size_t delta = std::max<size_t>(1, samples / kCycles);
    int alpha = kInitAlpha;
    int radius = kInitRadius;
    int rad = radius >> kRadiusBiasShift;
    if (rad <= 1) rad = 0;
    UpdateRadPower(rad, alpha);

    size_t step = static_cast<size_t>(kPrimes[3]);
    for (int p : kPrimes)
        if (byteCount % static_cast<size_t>(p) != 0) {
            step = static_cast<size_t>(p);
            break;
        }
    // With the stride below the pixel count, a single subtraction is enough to wrap the position.
    // A one-pixel picture gives 0 here and takes stride 1.
    step %= pixelCount;
    if (step == 0) step = 1;

    size_t at = 0;
    for (size_t n = 1; n <= samples; ++n) {
        const uint8_t* px = pixels + at * static_cast<size_t>(bytesPerPixel);
        const int r = px[0] << kNetBiasShift, g = px[1] << kNetBiasShift, b = px[2] << kNetBiasShift;
        const int j = Contest(r, g, b);
        AlterSingle(alpha, j, r, g, b);
        if (rad) AlterNeighbours(rad, j, r, g, b);
        at += step;
        if (at >= pixelCount) at -= pixelCount;
        if (n % delta == 0) {
            // At factor 10 the first step takes alpha from 1024 to 1024 - 1024 / 33 = 993 and
            // radius from 2048 to 1980, so rad drops from 32 to 30.
            alpha -= alpha / alphaDec;
            radius -= radius / kRadiusDec;
            rad = radius >> kRadiusBiasShift;
            // A radius of 1 reaches no neighbour, so it is treated as none.
            if (rad <= 1) rad = 0;
            UpdateRadPower(rad, alpha);
        }
    }
    Unbias();
    BuildIndex();
}

void NeuQuant::Unbias() {
    for (int i = 0; i < kNetSize; ++i) {
        // Adding 8 before the shift rounds to nearest: 1607 becomes 100 and 1608 becomes 101.
        auto channel = [](int v) { return std::clamp((v + (1 << (kNetBiasShift - 1))) >> kNetBiasShift, 0, 255); };
        // The neuron's number travels along as the fourth value, because sorting changes its
        // position while palette_ keeps the original order.
        sorted_[i] = {channel(r_[i]), channel(g_[i]), channel(b_[i]), i};
        palette_[static_cast<size_t>(i) * 3 + 0] = static_cast<uint8_t>(sorted_[i][0]);
        palette_[static_cast<size_t>(i) * 3 + 1] = static_cast<uint8_t>(sorted_[i][1]);
        palette_[static_cast<size_t>(i) * 3 + 2] = static_cast<uint8_t>(sorted_[i][2]);
    }
}

// Sorts the neurons by green and notes, for every green value, where the search should start.
void NeuQuant::BuildIndex() {
    std::stable_sort(sorted_.begin(), sorted_.end(), [](const auto& a, const auto& b) { return a[1] < b[1]; });
    int previous = 0, start = 0;
    for (int i = 0; i < kNetSize; ++i) {
        const int green = sorted_[i][1];
        if (green == previous) continue;
        // A green that occurs starts in the middle of its run: positions 10 to 13 give (10 + 14)
        // >> 1 = 12. Greens that don't occur point to the next larger one.
        greenIndex_[previous] = (start + i) >> 1;
        for (int j = previous + 1; j < green; ++j) greenIndex_[j] = i;
        previous = green;
        start = i;
    }
    greenIndex_[previous] = (start + kNetSize - 1) >> 1;
    for (int j = previous + 1; j < 256; ++j) greenIndex_[j] = kNetSize - 1;
}

int NeuQuant::Map(int r, int g, int b) const {
    // Walks outwards from the neurons of this green in both directions; the green difference alone
    // bounds the distance, so each side stops as soon as it cannot win.
    int bestDist = 1000, best = 0;
    int i = greenIndex_[std::clamp(g, 0, 255)], j = i - 1;
    auto consider = [&](const std::array<int32_t, 4>& p, int greenDist) {
        int d = greenDist + std::abs(p[0] - r);
        if (d >= bestDist) return;
        d += std::abs(p[2] - b);
        if (d < bestDist) {
            bestDist = d;
            best = p[3];
        }
    };
    while (i < kNetSize || j >= 0) {
        if (i < kNetSize) {
            const auto& p = sorted_[i];
            const int gd = p[1] - g;
            // Greens only grow in this direction, so once the green gap alone reaches the best
            // distance nothing further on can win.
            if (gd >= bestDist) i = kNetSize;
            else {
                ++i;
                consider(p, std::abs(gd));
            }
        }
        if (j >= 0) {
            const auto& p = sorted_[j];
            const int gd = g - p[1];
            if (gd >= bestDist) j = -1;
            else {
                --j;
                consider(p, std::abs(gd));
            }
        }
    }
    return best;
}

uint8_t NeuQuant::MapCached(uint8_t r, uint8_t g, uint8_t b) {
    if (cache_.empty()) cache_.assign(size_t{1} << 18, kUnknown);
    const size_t key = (static_cast<size_t>(r >> 2) << 12) | (static_cast<size_t>(g >> 2) << 6) | (b >> 2);
    uint16_t& slot = cache_[key];
    // Searching the cell's centre makes the answer independent of which colour asked first: reds
    // 200 to 203 are all looked up as 202.
    if (slot == kUnknown) slot = static_cast<uint16_t>(Map((r & 0xFC) | 2, (g & 0xFC) | 2, (b & 0xFC) | 2));
    return static_cast<uint8_t>(slot);
}

} // namespace engine
