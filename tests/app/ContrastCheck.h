// Text contrast of whatever the interface shows now: every visible text against what is drawn
// behind its middle (the images laid before it, blended over the given ground colours, the worst
// one counting), as the WCAG ratio. Lay the canvases out before asking.
#pragma once

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace contrast_check {

inline float Luminance(engine::Color c) {
    auto lin = [](float v) { return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f); };
    return 0.2126f * lin(c.r) + 0.7152f * lin(c.g) + 0.0722f * lin(c.b);
}

inline float Ratio(engine::Color a, engine::Color b) {
    float la = Luminance(a), lb = Luminance(b);
    if (la < lb) std::swap(la, lb);
    return (la + 0.05f) / (lb + 0.05f);
}

inline engine::Color Over(engine::Color top, engine::Color under) {
    const float a = std::clamp(top.a, 0.0f, 1.0f);
    return {top.r * a + under.r * (1 - a), top.g * a + under.g * (1 - a), top.b * a + under.b * (1 - a), 1};
}

struct Finding {
    std::string text;
    std::string path;
    float ratio;
};

class Checker {
public:
    explicit Checker(std::vector<engine::Color> grounds) : grounds_(std::move(grounds)) {}

    /// Texts whose worst contrast is under the limit.
    std::vector<Finding> Below(engine::Scene& scene, float limit) {
        findings_.clear();
        limit_ = limit;
        for (engine::Canvas* c : scene.FindObjectsOfType<engine::Canvas>()) {
            layers_.clear();
            Walk(c->gameObject());
        }
        return findings_;
    }

private:
    struct Layer {
        engine::UIRect rect;
        engine::Color colour;
    };

    static std::string PathOf(const engine::SceneObject* o) {
        std::string p;
        for (; o; o = o->parentObject()) p = "/" + o->name() + p;
        return p;
    }

    void Walk(engine::SceneObject* o) {
        if (!o->activeInHierarchy()) return;
        const float alpha = engine::CanvasGroup::AlphaAt(o);
        // Hidden panels, and panels still fading in or out, are not what the player reads.
        if (alpha < 0.95f) return;
        for (engine::Graphic* g : o->GetComponents<engine::Graphic>()) {
            if (!g->enabled()) continue;
            const engine::RectTransform* rt = g->rectTransform();
            if (!rt) continue;
            const engine::Color c = g->FinalColor(alpha);
            if (auto* t = dynamic_cast<engine::Text*>(g)) {
                if (c.a > 0.3f && !t->text.empty()) Check(*t, rt->screenRect(), c);
            } else if (c.a > 0.01f) {
                layers_.push_back({rt->screenRect(), c});
            }
        }
        for (const auto& child : o->children()) Walk(child.get());
    }

    void Check(const engine::Text& t, const engine::UIRect& r, engine::Color ink) {
        const engine::Vector2 mid = r.center();
        float worst = 100.0f;
        for (engine::Color ground : grounds_) {
            engine::Color behind = ground;
            for (const Layer& l : layers_)
                if (l.rect.Contains(mid)) behind = Over(l.colour, behind);
            worst = std::min(worst, Ratio(Over(ink, behind), behind));
        }
        if (worst < limit_) findings_.push_back({t.text, PathOf(t.gameObject()), worst});
    }

    std::vector<engine::Color> grounds_;
    std::vector<Layer> layers_;
    std::vector<Finding> findings_;
    float limit_ = 4.5f;
};

} // namespace contrast_check
