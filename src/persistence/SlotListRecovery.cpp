/*
 * Judges whether the lines of a slot list can be used as they stand, and builds a new list from
 * the tree documents themselves. Damage stops at the first bad line and describes it. Rebuild
 * collects paths from the Saves folder and from the salvaged slots, dates each by opening its
 * document, sorts them and turns them into slots. Nothing here writes a file or keeps state
 * between calls.
 */
#include "persistence/SlotListRecovery.h"

#include <algorithm>

#include <pugixml.hpp>

#include "engine/platform/FileSystem.h"
#include "engine/serial/DateFormat.h"
#include "engine/serial/NetNumberFormat.h"
#include "persistence/SaveSlots.h"
#include "persistence/SettingsFile.h"
#include "persistence/TreeDocumentNames.h"
#include "persistence/TreeDocumentReader.h"

namespace Verdane::SlotListRecovery {
namespace {

constexpr const char* kSavesFolder = "Saves";

struct Found {
    std::string path;
    std::optional<int64_t> iSavedSeconds;
};

// The save date of a document; none when it does not parse or has no readable date (it sorts last).
std::optional<int64_t> SavedSeconds(const engine::IFileSystem& a_files, const std::string& a_sPath) {
    const std::optional<engine::Bytes> bytes = a_files.ReadAllBytes(a_sPath);
    pugi::xml_document doc;
    if (!bytes || !TreeDocumentReader::ParseXml(*bytes, doc)) return std::nullopt;
    const pugi::xml_node date = doc.document_element().child(TreeDocumentNames::sDateName);
    const std::optional<engine::DateTime> saved =
        date ? engine::ParseDate(date.text().get(), TreeDocumentNames::sDateFormat) : std::nullopt;
    return saved ? std::optional<int64_t>(engine::ToUnixSecondsUtc(*saved)) : std::nullopt;
}

std::vector<std::string> TreesInSaves(const engine::IFileSystem& a_files) {
    std::vector<std::string> paths;
    for (const std::string& name : a_files.ListFiles(kSavesFolder)) {
        // The folder is put in front because Rebuild compares these paths with those the slots
        // give.
        const std::string path = std::string(kSavesFolder) + "/" + name;
        if (SaveSlot::IsTreePath(path)) paths.push_back(path);
    }
    return paths;
}

std::string Quoted(const std::string& a_sLine, size_t a_iNumber, const char* a_sWhat) {
    return "line " + std::to_string(a_iNumber) + " " + a_sWhat + ": \"" + a_sLine + "\"";
}

} // namespace

std::optional<std::string> Damage(const engine::IFileSystem& a_files, const std::vector<std::string>& a_lines,
                                  int a_iVersion) {
    if (a_lines.empty()) return std::nullopt;
    const std::optional<int32_t> version = engine::ParseInt(a_lines.front());
    // A first line that is no number and one with another number count alike as damage.
    if (!version || *version != a_iVersion)
        return Quoted(a_lines.front(), 1, ("is not the version " + std::to_string(a_iVersion)).c_str());
    const std::string_view separator(SettingsFile::kSlotSeparator);
    for (size_t i = 1; i < a_lines.size(); ++i) {
        const std::string& line = a_lines[i];
        const size_t at = line.find(separator);
        if (at == std::string::npos) return Quoted(line, i + 1, "has no \"[B]\"");
        // A path that names nothing and could not be a tree was cut short; a tree file that has merely
        // gone is the usual missing tree, and anything else it names is left to the load to refuse.
        const std::string path = SaveSlot("", line.substr(at + separator.size())).GetPersistantFilePath();
        if (path.empty() || (!SaveSlot::IsTreePath(path) && !a_files.Exists(path)))
            return Quoted(line, i + 1, "names no file");
    }
    return std::nullopt;
}

std::vector<SaveSlot> Rebuild(const engine::IFileSystem& a_files, const std::vector<SaveSlot>& a_salvaged) {
    std::vector<Found> found;
    auto add = [&](const std::string& a_sPath) {
        // Known paths are ruled out first, since a salvaged slot may name a tree already found in
        // Saves and dating it means parsing its whole document.
        const bool known = std::any_of(found.begin(), found.end(), [&](const Found& f) { return f.path == a_sPath; });
        if (!known) found.push_back({a_sPath, SavedSeconds(a_files, a_sPath)});
    };
    for (const std::string& path : TreesInSaves(a_files)) add(path);
    for (const SaveSlot& slot : a_salvaged) {
        const std::string path = slot.GetPersistantFilePath();
        // This is how trees outside Saves get in. A tree whose file is gone is dropped here,
        // though Damage lets it pass.
        if (SaveSlot::IsTreePath(path) && a_files.IsFile(path)) add(path);
    }
    std::sort(found.begin(), found.end(), [](const Found& a, const Found& b) {
        // An empty optional compares less than any value, so undated trees end up last in this
        // descending order. Equal dates fall back to descending path, and since add keeps the
        // paths unique, no two entries tie.
        if (a.iSavedSeconds != b.iSavedSeconds) return a.iSavedSeconds > b.iSavedSeconds;
        return b.path < a.path;
    });
    std::vector<SaveSlot> slots;
    for (const Found& f : found) {
        // The first salvaged slot with this path decides the pot.
        const auto named = std::find_if(a_salvaged.begin(), a_salvaged.end(),
                                        [&](const SaveSlot& s) { return s.GetPersistantFilePath() == f.path; });
        // Counts every slot built so far, those with salvaged pots included: if the newest tree
        // keeps its own pot, an unnamed second tree has index 1 and gets "Pot_2".
        const int index = static_cast<int>(slots.size());
        slots.emplace_back(named != a_salvaged.end() ? named->sPotName : SaveSlots::DefaultPotName(index),
                           a_files.FullPath(f.path));
    }
    return slots;
}

bool AnyTrees(const engine::IFileSystem& a_files) { return !TreesInSaves(a_files).empty(); }

} // namespace Verdane::SlotListRecovery
