// The time-lapse from the game: the open tree's history gets today's snapshot, then this executable
// renders it in a process of its own (so play goes on and nothing of the open garden is touched)
// while a bar shows how far it has come; the finished GIF and contact sheet are copied to Pictures.
#pragma once

#include <string>

#include "engine/platform/ChildProcess.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {
class Image;
class Text;
} // namespace engine

namespace Verdane {
class CaptureNotice;
class TreeHistory;
class UIScreen;
} // namespace Verdane

namespace VerdaneApp {

class TimeLapseLauncher : public engine::Component {
public:
    engine::Weak<Verdane::TreeHistory> oHistory;
    engine::Weak<Verdane::CaptureNotice> oNotice;
    engine::Weak<Verdane::UIScreen> oPanel;
    engine::Weak<engine::Image> oBar;
    engine::Weak<engine::Text> oLabel;
    /// The program that renders it; empty: this very executable.
    std::string sExecutable;
    /// The content folder the game runs with, handed to the program that renders.
    std::string sContentDir;

    /// False while one runs, or when there is no history or data folder to render from.
    bool Launch();
    void Cancel();
    bool IsRunning() const { return bRunning; }
    const std::string& GifPath() const { return sGif; }
    const std::string& SheetPath() const { return sSheet; }

protected:
    void Update() override;
    void OnDestroy() override;

private:
    void Read(const std::string& a_sLine);
    void Finish();
    void Show(float a_fDone, const std::string& a_sText);

    engine::ChildProcess oChild;
    bool bRunning = false;
    std::string sGif, sSheet, sError;
};

} // namespace VerdaneApp
