/*
 * Runs the time-lapse in a child process of the game's executable and turns what it prints into a
 * progress bar, notices and copied pictures. Launch starts the child and sets bRunning, without
 * which Update and Cancel do nothing. Update passes the child's lines to Read, which moves the bar
 * or stores the paths and error, and calls Finish once the child has ended.
 */
#include "TimeLapseLauncher.h"

#include <unistd.h>

#include <sstream>
#include <vector>

#include "CaptureAssembly.h"
#include "capture/CaptureFiles.h"
#include "capture/CaptureNotice.h"
#include "capture/TreeHistory.h"
#include "core/logging/DebugTools.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "persistence/ExternalFiles.h"
#include "ui/UIScreen.h"

namespace VerdaneApp {

namespace {

std::string ThisExecutable() {
    char path[4096];
    // readlink adds no terminating zero, so the string is built from the returned length. A
    // failure gives an empty path, which Launch refuses.
    const ssize_t n = ::readlink("/proc/self/exe", path, sizeof path - 1);
    return n > 0 ? std::string(path, static_cast<size_t>(n)) : std::string();
}

} // namespace

bool TimeLapseLauncher::Launch() {
    if (bRunning) return false;
    Verdane::TreeHistory* history = oHistory.Get();
    const Verdane::ExternalFiles* settings = Verdane::ExternalFiles::Instance();
    const std::string folder = Verdane::CaptureFiles::DataFolder(*scene());
    const std::string exe = sExecutable.empty() ? ThisExecutable() : sExecutable;
    // Today's tree ends the film.
    if (!history || !settings || folder.empty() || exe.empty() || !history->SnapshotNow(true)) {
        if (auto* n = oNotice.Get()) n->Show("No time-lapse yet: the tree needs a day or two of history");
        return false;
    }
    // Finish judges by these strings, so results of an earlier run must not remain.
    sGif.clear();
    sSheet.clear();
    sError.clear();
    std::vector<std::string> args{exe, "--timelapse", std::to_string(settings->iLastSaveSlot), "--data-dir", folder};
    if (!sContentDir.empty()) args.insert(args.end(), {"--content-dir", sContentDir});
    if (!oChild.Start(args, true)) {
        TarnwickCore::DebugTools::Log("Could not start " + exe + " for the time-lapse", "TimeLapse");
        return false;
    }
    bRunning = true;
    Show(0.0f, "Filming your tree's life\xE2\x80\xA6");
    if (auto* panel = oPanel.Get()) panel->ToggleOnOff(true, false);
    return true;
}

void TimeLapseLauncher::Cancel() {
    if (!bRunning) return;
    oChild.Stop();
    // Cleared here so that Update does not reach Finish and report a stopped run as a failed one.
    bRunning = false;
    if (auto* panel = oPanel.Get()) panel->ToggleOnOff(false, false);
    if (auto* n = oNotice.Get()) n->Show("Time-lapse stopped");
}

void TimeLapseLauncher::Update() {
    if (!bRunning) return;
    for (const std::string& line : oChild.ReadLines()) Read(line);
    if (!oChild.Running()) {
        // The child may print its paths and exit between the first read and the Running check;
        // without this second read they would be lost and the run would count as failed.
        for (const std::string& line : oChild.ReadLines()) Read(line);
        Finish();
    }
}

void TimeLapseLauncher::Read(const std::string& a_sLine) {
    std::istringstream in(a_sLine);
    std::string word;
    in >> word;
    std::string rest;
    // The rest of the line is taken whole, so paths may contain spaces: "gif my tree.gif" gives
    // "my tree.gif" once the separating space is dropped.
    std::getline(in, rest);
    if (!rest.empty() && rest.front() == ' ') rest.erase(0, 1);
    if (word == "gif") sGif = rest;
    else if (word == "sheet") sSheet = rest;
    else if (word == "error") sError = rest;
    else if (word == "progress") {
        int done = 0, total = 0;
        std::istringstream(rest) >> done >> total;
        // Numbers that do not parse leave total at zero, and the line is ignored. "progress 21 42"
        // fills half the bar.
        if (total > 0)
            Show(static_cast<float>(done) / total, "Filming your tree's life\xE2\x80\xA6  " + std::to_string(done) + " / " + std::to_string(total));
    }
}

void TimeLapseLauncher::Finish() {
    bRunning = false;
    if (auto* panel = oPanel.Get()) panel->ToggleOnOff(false, false);
    // The GIF's path decides success, not an exit code; the command prints it only after both
    // outputs are written.
    if (sGif.empty()) {
        TarnwickCore::DebugTools::Log("No time-lapse: " + (sError.empty() ? std::string("the renderer stopped") : sError), "TimeLapse");
        if (auto* n = oNotice.Get()) n->Show("The time-lapse could not be made");
        return;
    }
    TarnwickCore::DebugTools::Log("Time-lapse saved: " + sGif + " and " + sSheet, "TimeLapse");
    CopyCaptureToPictures(*scene(), oNotice, sGif, "Time-lapse");
    // An empty notice reference is passed here, so only the GIF's copy is given the notice.
    if (!sSheet.empty()) CopyCaptureToPictures(*scene(), engine::Weak<Verdane::CaptureNotice>(), sSheet, "Contact sheet");
}

void TimeLapseLauncher::Show(float a_fDone, const std::string& a_sText) {
    if (auto* bar = oBar.Get()) bar->fillAmount = a_fDone;
    if (auto* label = oLabel.Get()) label->text = a_sText;
}

void TimeLapseLauncher::OnDestroy() {
    // Quitting mid-way leaves the renderer to finish on its own: the file still arrives.
    bRunning = false;
}

} // namespace VerdaneApp
