// Feeds arbitrary text to the settings reader. Whatever it reads must be written as a file that reads
// back without a complaint and with the same values. The volumes are the exception by a hair: seven
// significant digits keep a float only to within half a unit of the seventh digit, and do not always
// name one float exactly (just below 1E+28, for one), so the value read back may differ by that much.
#include <cmath>
#include <cstdlib>
#include <string_view>

#include "engine/platform/FileSystem.h"
#include "persistence/SettingsFile.h"

using namespace Verdane;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const engine::DateTime now{2019, 7, 4, 18, 5, 9};
    SettingsValues values;
    SettingsFile::Read(engine::SplitLines(text), values, now, "settings.bns");
    const std::vector<std::string> written = SettingsFile::Write(values);
    if (written.size() != 18) std::abort();

    SettingsValues again;
    const std::vector<std::string> log = SettingsFile::Read(written, again, now, "settings.bns");
    if (!log.empty()) std::abort(); // our own file must read without a complaint
    const std::vector<std::string> rewritten = SettingsFile::Write(again);
    for (size_t i = 0; i < written.size(); ++i) {
        const bool volume = i == 3 || i == 4;
        if (!volume && rewritten[i] != written[i]) std::abort();
    }
    auto close = [](float a, float b) {
        if (std::isnan(a) || std::isnan(b)) return std::isnan(a) && std::isnan(b);
        return a == b || std::fabs(a - b) <= 1e-6f * std::fabs(a);
    };
    if (!close(values.fMusicVolume, again.fMusicVolume) || !close(values.fSFXVolume, again.fSFXVolume)) std::abort();
    return 0;
}
