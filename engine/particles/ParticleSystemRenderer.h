// Draws the particles of the ParticleSystem on the same object as camera-facing quads. The render
// device side asks for the billboards (world centre, size, colour) or for a ready mesh built for
// one view; the mesh is in world space, so it is drawn with an identity model matrix.
#pragma once

#include <memory>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

namespace engine {

class ParticleSystem;

struct ParticleBillboard {
    Vector3 position; // world centre
    float size = 1.0f; // edge length in world units
    Color color = Color::white();
};

class ParticleSystemRenderer : public Renderer {
public:
    ParticleSystemRenderer();

    // Farthest from the camera first when sorted, as transparent quads need.
    bool sortByDistance = true;

    std::vector<ParticleBillboard> Billboards() const;
    // One quad (4 vertices, 2 triangles) per particle, facing cameraPosition with the camera's up
    // as the quads' up. None when there is no particle.
    const Mesh* BuildMesh(Vector3 cameraPosition, Vector3 cameraUp);
    ParticleSystem* system() const;

private:
    std::shared_ptr<Mesh> mesh_;
};

} // namespace engine
