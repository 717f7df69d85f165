/*
 * Turns the remote settings into a tutorial step and asks the tutorial to show it. Start
 * subscribes and fetches, Update polls the service, and each update notice runs
 * HandleRemoteUpdate, which refills the step's fields and sends it when there is a real message
 * identifier. OnDestroy drops the subscription, whose callback holds a plain pointer to this
 * object.
 */
#include "capture/RemoteMessage.h"

#include "core/logging/DebugTools.h"
#include "engine/platform/PlatformServices.h"
#include "engine/scene/Scene.h"
#include "ui/Tutorial.h"

namespace Verdane {

void RemoteMessage::Start() {
    engine::IRemoteSettings& remote = scene()->Service<engine::PlatformServices>().remoteSettings();
    // Subscribed before the fetch, so that even an answer arriving at once finds the handler.
    iSubscription_ = remote.Subscribe([this] { HandleRemoteUpdate(); });
    remote.Fetch();
}

void RemoteMessage::Update() { scene()->Service<engine::PlatformServices>().remoteSettings().Poll(); }

void RemoteMessage::OnDestroy() {
    // Zero means Start never obtained a subscription.
    if (iSubscription_) scene()->Service<engine::PlatformServices>().remoteSettings().Unsubscribe(iSubscription_);
}

void RemoteMessage::HandleRemoteUpdate() {
    const engine::IRemoteSettings& remote = scene()->Service<engine::PlatformServices>().remoteSettings();
    sCurrentMessageID = remote.GetString("MessageID", kNoMessage);
    Fill(remote.GetString("TitleText"), remote.GetString("BodyText"), remote.GetString("ButtonURL"),
         remote.GetString("ButtonText"));
    // An empty identifier would show an empty panel under the name "" (and count as done whenever
    // anything else is): it means no message, as "NoMessage" does.
    if (sCurrentMessageID.empty() || sCurrentMessageID == kNoMessage) return;
    Send();
}

void RemoteMessage::Fill(const std::string& a_sName, const std::string& a_sDescription, const std::string& a_sURL,
                         const std::string& a_sButtonText) {
    sName = a_sName;
    sDescription = a_sDescription;
    _bTextOnly = true;
    _sButtonText = a_sButtonText;
    sURL = a_sURL;
    _bOnlyShowOnceEver = true;
    bOutsideText = true;
    _bWeblink = !a_sURL.empty();
    // A refused link costs the message only its button: the text stays and _bWeblink goes back to
    // false, though sURL keeps the value.
    if (_bWeblink && !engine::IsOpenableLink(a_sURL)) {
        TarnwickCore::DebugTools::Log("The remote message's link is not http(s) or mailto; shown without its button",
                                      "RemoteMessage");
        _bWeblink = false;
    }
}

void RemoteMessage::Send() {
    // Without a tutorial instance the message is dropped for now; nothing here retries until
    // another update arrives.
    if (Tutorial* t = Tutorial::Instance()) t->DisplayStep(sCurrentMessageID, true, false);
}

} // namespace Verdane
