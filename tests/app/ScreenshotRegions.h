// Reading screenshots of the real game in tests: regions of pixels and the tree's crown.
#pragma once

#include <algorithm>
#include <vector>

#include "engine/render/Texture.h"

namespace screenshot_test {

struct Region {
    int count = 0;
    int minX = 1 << 30, maxX = -1, minY = 1 << 30, maxY = -1; // y counted from the bottom
    double sumY = 0;
    void Add(int x, int y) {
        ++count;
        minX = std::min(minX, x);
        maxX = std::max(maxX, x);
        minY = std::min(minY, y);
        maxY = std::max(maxY, y);
        sumY += y;
    }
    double centreX() const { return (minX + maxX) * 0.5; }
    double meanY() const { return count ? sumY / count : 0; }
};

inline int Luma(engine::Color32 c) { return (c.r * 30 + c.g * 59 + c.b * 11) / 100; }

inline bool Foliage(engine::Color32 c) { return c.g + 5 >= c.r && c.g > c.b + 35 && Luma(c) < 215; }

// The 4-connected patches of foliage pixels between the rows minY and maxY.
inline std::vector<Region> FoliagePatches(const engine::Texture& img, int minY, int maxY) {
    const int w = img.width(), h = img.height();
    std::vector<char> seen(static_cast<size_t>(w) * h, 0);
    std::vector<Region> patches;
    std::vector<int> stack;
    for (int y = minY; y < maxY; ++y)
        for (int x = 0; x < w; ++x) {
            if (seen[y * w + x] || !Foliage(img.GetPixel(x, y))) continue;
            Region r;
            stack.assign(1, y * w + x);
            seen[y * w + x] = 1;
            while (!stack.empty()) {
                int i = stack.back();
                stack.pop_back();
                int px = i % w, py = i / w;
                r.Add(px, py);
                const int next[4][2] = {{px + 1, py}, {px - 1, py}, {px, py + 1}, {px, py - 1}};
                for (const auto& n : next) {
                    if (n[0] < 0 || n[0] >= w || n[1] < minY || n[1] >= maxY) continue;
                    int j = n[1] * w + n[0];
                    if (seen[j] || !Foliage(img.GetPixel(n[0], n[1]))) continue;
                    seen[j] = 1;
                    stack.push_back(j);
                }
            }
            patches.push_back(r);
        }
    return patches;
}

// The largest 4-connected patch of foliage pixels: the crown, not the weeds dotted on the soil.
inline Region LargestFoliagePatch(const engine::Texture& img, int minY, int maxY) {
    Region best;
    for (const Region& r : FoliagePatches(img, minY, maxY))
        if (r.count > best.count) best = r;
    return best;
}

// The whole crown: every foliage patch of at least a fifth of the largest, so clusters that stand
// apart (their smoothed edges part them by a pixel) count together and the weeds still do not.
inline Region Crown(const engine::Texture& img, int minY, int maxY) {
    const std::vector<Region> patches = FoliagePatches(img, minY, maxY);
    int largest = 0;
    for (const Region& r : patches) largest = std::max(largest, r.count);
    Region crown;
    for (const Region& r : patches) {
        if (r.count * 5 < largest) continue;
        crown.count += r.count;
        crown.minX = std::min(crown.minX, r.minX);
        crown.maxX = std::max(crown.maxX, r.maxX);
        crown.minY = std::min(crown.minY, r.minY);
        crown.maxY = std::max(crown.maxY, r.maxY);
        crown.sumY += r.sumY;
    }
    return crown;
}

} // namespace screenshot_test
