// Feeds arbitrary text to the save-slot list reader. Every slot it reads must name a file inside the
// data folder (or none), and the list must survive being written and read again unchanged.
#include <cstdlib>
#include <string_view>

#include "engine/platform/FileSystem.h"
#include "persistence/SettingsFile.h"

using namespace Verdane;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::vector<SaveSlot> slots;
    SettingsFile::ReadSlots(engine::SplitLines(text), slots, "saveslots.bns");
    for (const SaveSlot& slot : slots) {
        const std::string path = slot.GetPersistantFilePath();
        if (!path.empty() && !engine::IsContainedPath(path)) std::abort();
        if (path.find('/') != std::string::npos && !path.starts_with("Saves/")) std::abort();
    }
    std::vector<SaveSlot> again;
    const std::vector<std::string> log = SettingsFile::ReadSlots(SettingsFile::WriteSlots(0, slots), again, "saveslots.bns");
    if (!log.empty() || again != slots) std::abort();
    return 0;
}
