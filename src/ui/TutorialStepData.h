// What one tutorial step shows: heading, text, which of the panel's layouts, and an optional link.
// Step templates under "Prefabs/TutorialSteps/" carry it; the remote message is one too.
#pragma once

#include <string>

#include "engine/scene/Component.h"

namespace Verdane {

class TutorialStepData : public engine::Component {
public:
    std::string sName;
    std::string sDescription;
    bool _bTextOnly = false;
    bool _bWeblink = false;
    std::string sURL;
    std::string _sButtonText;
    bool _bOnlyShowOnceEver = false;
    /// Text from outside the game (the remote message): shown as plain text, never as markup.
    bool bOutsideText = false;
    /// A step that only makes sense for a grown tree is dropped (not completed) while the tree is
    /// younger; the next request shows it.
    float fMinTreeAgeHours = 0.0f;

    const std::string& Name() const { return sName; }
    const std::string& Description() const { return sDescription; }
    bool bTextOnly() const { return _bTextOnly; }
    bool bWeblink() const { return _bWeblink; }
    const std::string& URL() const { return sURL; }
    const std::string& sButtonText() const { return _sButtonText; }
    bool bOnlyShowOnceEver() const { return _bOnlyShowOnceEver; }
};

} // namespace Verdane
