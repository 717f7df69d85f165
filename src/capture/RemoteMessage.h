// A message the makers publish through the remote settings service, shown once to every player in
// the tutorial panel. Its text comes from outside the game: shown plain, capped, and its button
// only opens web and mail links.
#pragma once

#include <string>

#include "ui/TutorialStepData.h"

namespace Verdane {

class RemoteMessage : public TutorialStepData {
public:
    static constexpr const char* kNoMessage = "NoMessage";

    std::string sCurrentMessageID = kNoMessage;
    const std::string& CurrentMessageID() const { return sCurrentMessageID; }

    void HandleRemoteUpdate();
    void Fill(const std::string& a_sName, const std::string& a_sDescription, const std::string& a_sURL,
              const std::string& a_sButtonText);
    void Send();

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    int iSubscription_ = 0;
};

} // namespace Verdane
