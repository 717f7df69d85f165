// The plan shape a pot's walls are swept along. A core (a point, an ellipse or a rectangle) is grown
// outwards by an offset, so a round pot is the familiar lathe, while oval and rectangular pots keep
// the same wall thickness on every side and their corners round off as the walls flare.
#pragma once

#include <vector>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace Verdane {

struct PotOutline {
    enum class Shape { Round, Oval, Rectangle };

    Shape shape = Shape::Round;
    /// Samples around the ring; a rectangle spreads them over its four corner arcs.
    int segments = 32;
    /// The core: ellipse semi-axes (Oval) or rectangle half extents (Rectangle), in x and z.
    float halfX = 0.0f;
    float halfZ = 0.0f;
    /// A petalled rim: this many lobes pushing the walls out by up to scallopDepth, fading in from
    /// the height scallopFrom to the top of the profile.
    int scallops = 0;
    float scallopDepth = 0.0f;
    float scallopFrom = 0.0f;

    struct Sample {
        engine::Vector2 core;   // point of the core (x, z)
        engine::Vector2 normal; // outward unit direction (x, z)
        float angle = 0.0f;     // of the normal, radians
    };

    /// The ring's samples in order around +y; the last repeats the first, closing the ring.
    std::vector<Sample> Samples() const;
    /// The ring point of a sample grown by a_fOffset, at height a_fY of a profile whose top is a_fTop.
    engine::Vector3 Point(const Sample& a_oSample, float a_fOffset, float a_fY, float a_fTop) const;
    /// The point grown by a_fOffset whose outward direction is a_fAngleDeg from +x towards +z.
    engine::Vector3 PointToward(float a_fAngleDeg, float a_fOffset, float a_fY) const;
    /// True when the core is a point: a ring at offset 0 collapses onto the axis.
    bool PointCore() const { return shape == Shape::Round || (halfX <= 0.0f && halfZ <= 0.0f); }

private:
    engine::Vector2 Support(engine::Vector2 a_vDirection) const;
    float Scallop(float a_fAngle, float a_fY, float a_fTop) const;
};

} // namespace Verdane
