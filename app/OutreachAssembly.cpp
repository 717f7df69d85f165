/*
 * Builds the tutorial, popup, information and rating cards on the garden's canvas, fills them from
 * JSON files under the content folder and returns pointers to them in one struct. The layout is
 * read once from ui/outreach.json and handed to each panel builder. Order matters: the four cards
 * must be in the result before their waiting conditions are tied together, and the debug panel
 * comes last because its buttons copy pointers out of that same result.
 */
#include "OutreachAssembly.h"

#include <nlohmann/json.hpp>

#include "OutreachDebugPanel.h"
#include "SceneAssembly.h"
#include "capture/NotificationManager.h"
#include "capture/RatingPrompt.h"
#include "capture/RemoteMessage.h"
#include "capture/Weblink.h"
#include "engine/platform/PlatformServices.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "core/popups/PopupUI.h"
#include "simulation/ScheduledEvents.h"
#include "ui/FastGrowthLabel.h"
#include "ui/InfoPopup.h"
#include "ui/RandomTips.h"
#include "ui/ResponsiveRect.h"
#include "ui/ShownInPlay.h"
#include "ui/Tutorial.h"
#include "ui/TutorialContent.h"
#include "ui/TutorialIconManager.h"
#include "ui/TutorialUI.h"
#include "ui/UIScreen.h"
#include "ui/UiJson.h"
#include "ui/UiKit.h"

namespace VerdaneApp {

using nlohmann::json;
using namespace engine;

namespace {

// A closed step may lead on to the next lesson of the first start.
void FollowUps(Verdane::Tutorial& a_tutorial, std::map<std::string, std::string> a_next) {
    // The map is moved into the listener and lives as long as the listener does. With an entry
    // from "A" to "B", completing "A" requests "B"; a step without an entry requests nothing.
    a_tutorial.onStepCompleted.AddListener([next = std::move(a_next)](const std::string& a_sDone) {
        auto it = next.find(a_sDone);
        if (it != next.end()) Verdane::Tutorial::Request(it->second);
    });
}

// Leaves the HUD as it is when there is no fast-growth button or the button has no child named
// "Label".
void FastGrowthWords(const Verdane::Hud& a_hud) {
    if (!a_hud.fastGrowthButton) return;
    SceneObject* button = a_hud.fastGrowthButton->gameObject();
    Transform* label = button->transform()->Find("Label");
    if (!label) return;
    auto* words = button->AddComponent<Verdane::FastGrowthLabel>();
    words->oLabel = label->gameObject()->GetComponent<Text>();
    words->oButton = button->GetComponent<RectTransform>();
    // Takes the width as it stands now, so a later resize of the button does not change the stored
    // minimum.
    if (words->oButton) words->fMinWidth = words->oButton->sizeDelta.x;
}

// The thirsty warning moves off the crown too: under the tree in a wide window, above it in a tall one.
void PlaceLowWater(Canvas& a_canvas, const json& a_layout) {
    Transform* warning = a_canvas.transform()->Find("LowWaterWarning");
    if (!warning) return;
    const json& j = Verdane::UiJson::Obj(a_layout, "lowWater");
    auto* placement = warning->gameObject()->AddComponent<Verdane::ResponsiveRect>();
    placement->landscape = Verdane::UiJson::PlacementOf(Verdane::UiJson::Obj(j, "landscape"), {{0, 0}, {0, 0}, {0, 0}, {24, 24}, {420, 90}});
    placement->portrait =
        Verdane::UiJson::PlacementOf(Verdane::UiJson::Obj(j, "portrait"), {{0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -124}, {420, 90}});
    placement->Apply();
}

// The tutorial panel, the popup window and the rating prompt share their place beside the tree:
// whichever comes second waits for the first to close.
void OneCardAtATime(GardenOutreach& a_out) {
    // The conditions below copy these raw pointers and not a_out, so they stay valid when the
    // struct is returned by value. The cards themselves must live for as long as a condition can
    // be called.
    TarnwickCore::PopupUI* window = a_out.popups.window;
    Verdane::InfoPopup* info = a_out.info.popup;
    Verdane::Tutorial* tutorial = a_out.tutorial.tutorial;
    Verdane::RatingPrompt* rating = a_out.rating;
    // Tests the screen as well as the prompt, so a prompt whose screen is not set counts as not
    // shown.
    auto ratingShown = [rating] { return rating && rating->oUIScreen && rating->oUIScreen->IsInteractable(); };
    // The conditions are evaluated when called, not here. While the rating prompt is interactable,
    // for example, both the window's and the tutorial's return true.
    window->fnWaitWhile = [ratingShown] { return Verdane::TutorialStepShowing() || ratingShown(); };
    tutorial->fnWaitWhile = [window, info, ratingShown] { return window->DisplayingPopup() || info->IsOpen() || ratingShown(); };
    rating->fnWaitWhile = [window, info] { return window->DisplayingPopup() || info->IsOpen(); };
}

Verdane::ScheduledEvents* Events(Scene& a_scene, const std::string& a_sContentDir, Verdane::RatingPrompt* a_rating, float a_fHours) {
    auto* events = a_scene.CreateObject("ScheduledEvents")->AddComponent<Verdane::ScheduledEvents>();
    events->LoadContent(a_sContentDir + "/simulation/ScheduledEvents.json");
    // Adds one event in code to those loaded from the file. The cast cuts off the fraction, so
    // 120.0 hours gives 120 and 1.5 gives 1. The action keeps the raw prompt pointer, so the
    // prompt must still exist when the event fires.
    if (a_rating)
        events->oScheduledEvents.push_back({"Ask for a rating", static_cast<int>(a_fHours), {[a_rating] { a_rating->UI_Display(); }}});
    return events;
}

} // namespace

GardenOutreach AssembleOutreach(Scene& a_scene, const std::string& a_sContentDir, GardenScene& a_garden) {
    GardenOutreach out;
    Canvas* canvas = a_garden.hud.hud.canvas;
    // Without a canvas the result goes back with its defaults, so a caller must expect null in
    // pointers such as rating and debugPanel.
    if (!canvas) return out;
    PlatformServices& platform = a_scene.Service<PlatformServices>();
    // The same configuration that InstallOutreachServices reads for itself; here only the links
    // and the rating delay are used.
    const OutreachConfig config = OutreachConfig::Read(a_sContentDir, platform.files());
    const json layout = Verdane::UiJson::ReadFile(a_sContentDir + "/ui/outreach.json");
    // The screens' palette: every panel of the interface shares one look.
    const Verdane::UiKit kit(a_scene, Verdane::UiStyle::FromFile(a_sContentDir + "/ui/screens.json"));

    const bool touch = IsMobile(platform.app().Platform());
    const json steps = Verdane::UiJson::ReadFile(a_sContentDir + "/tutorial/steps.json");
    Verdane::TutorialContent content = Verdane::TutorialContent::Register(a_scene.resources(), steps, touch, kit.style().accent);
    out.tutorial = Verdane::BuildTutorialPanel(kit, *canvas, layout);
    // The follow-ups are moved out of content, so nothing after this line may rely on them being
    // there.
    FollowUps(*out.tutorial.tutorial, std::move(content.followUps));
    out.tutorial.tutorial->sRestartStep = Verdane::UiJson::Str(steps, "restartWith");
    out.remoteMessage = a_scene.CreateObject("RemoteMessage")->AddComponent<Verdane::RemoteMessage>();
    out.tutorial.tutorial->oRemoteMessage = out.remoteMessage;

    out.popups = Verdane::BuildPopupWindow(kit, *canvas, layout);
    Verdane::RegisterPopups(a_scene, Verdane::UiJson::ReadFile(a_sContentDir + "/outreach/popups.json"));
    // Falls back to the canvas when the HUD has no in-game panel, so the builder gets a transform
    // either way.
    Transform* inGame = a_garden.hud.hud.inGamePanel ? a_garden.hud.hud.inGamePanel->transform() : canvas->transform();
    out.info = Verdane::BuildInfoPopup(kit, *canvas, inGame, layout);
    out.info.popup->sDiscordLink = config.communityLink;
    out.info.support->sURL = config.supportMail;
    out.info.tips->LoadContent(a_sContentDir + "/outreach/tips.json");
    out.rating = Verdane::BuildRatingPrompt(kit, *canvas, layout);
    out.rating->sWebPageURL = config.webPage;
    // The rating prompt must be built by now, because a null one would leave its event out of the
    // list.
    out.events = Events(a_scene, a_sContentDir, out.rating, config.ratingPromptAfterTreeHours);
    // Writes to or captures the window, the information popup, the tutorial and the rating prompt,
    // so it cannot move above any of their builders.
    OneCardAtATime(out);

    out.notifications = a_scene.CreateObject("Notifications")->AddComponent<Verdane::NotificationManager>();
    out.notifications->LoadContent(a_sContentDir + "/outreach/notifications.json");

    // The cards stand beside the tree in play; a menu opened over them hides them until play resumes.
    const auto inPlayOnly = [](auto* a_card) {
        // The cards have different types, hence the generic lambda, and a card that was not built
        // is skipped.
        if (a_card) a_card->gameObject()->template AddComponent<Verdane::ShownInPlay>();
    };
    inPlayOnly(out.tutorial.panel);
    inPlayOnly(out.tutorial.icons);
    inPlayOnly(out.popups.window);
    inPlayOnly(out.info.popup);
    inPlayOnly(out.rating);

    FastGrowthWords(a_garden.hud.hud);
    PlaceLowWater(*canvas, layout);
    // Reads the icons, popups, rating prompt and notifications from out, so all of them must be
    // filled in before this call.
    out.debugPanel = BuildDebugPanel(kit, *canvas, layout, out);
    return out;
}

} // namespace VerdaneApp
