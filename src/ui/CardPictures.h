// Pictures for the catalogue cards that bring no icon of their own (pots, species): each is drawn
// once by a small camera of its own into a texture the card then shows, one card a frame while the
// catalogue is on screen, the cards nearest the chosen one first.
#pragma once

#include <memory>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {
class Camera;
class RenderTarget;
class SceneObject;
class Transform;
} // namespace engine

namespace Verdane {

class StoreCard;
class StoreUI;

class CardPictures : public engine::Component {
public:
    static constexpr int kLayer = 30;

    engine::Weak<StoreUI> oStoreUI;
    engine::Weak<engine::Camera> oCamera;       // renders kLayer only, disabled between pictures
    engine::Transform* tHolder = nullptr;       // where the item being drawn is posed
    int iSize = 256;                            // pixels of a picture
    float fPotOrthoSize = 135.0f, fItemOrthoSize = 58.0f;

    /// Cards still waiting for their picture.
    int Waiting() const;

protected:
    void Update() override;

private:
    StoreCard* NextCard() const;
    void Begin(StoreCard& a_oCard);
    void End();

    std::vector<std::unique_ptr<engine::RenderTarget>> l_oTargets;
    std::vector<engine::Weak<StoreCard>> l_oDone;
    engine::Weak<StoreCard> oDrawing;
    engine::Weak<engine::SceneObject> oInstance;
};

} // namespace Verdane
