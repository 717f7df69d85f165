// check DATA_DIR: the folder is copied into memory and read there; the start the report describes
// runs on that copy, so nothing on disk changes whatever the start would mend.
#include <algorithm>
#include <filesystem>
#include <cstring>
#include <map>
#include <set>
#include <string_view>
#include <system_error>

#include <nlohmann/json.hpp>

#include "cli/CliCommands.h"
#include "cli/CliGarden.h"
#include "cli/TreeFile.h"
#include "engine/platform/PlatformLog.h"
#include "engine/serial/DateFormat.h"
#include "persistence/SaveSlot.h"
#include "persistence/SaveSlots.h"
#include "persistence/ExternalFiles.h"
#include "persistence/SettingsFile.h"
#include "persistence/SlotListRecovery.h"
#include "simulation/TimeManager.h"

namespace VerdaneCli {

namespace {

namespace fs = std::filesystem;
using Snapshot = std::map<std::string, std::vector<uint8_t>>;

// These names are relative to the data folder, as are the keys of a Snapshot.
constexpr const char* kSlotList = "saveslots.bns";
constexpr const char* kSettings = "settings.bns";
constexpr int kSlotListVersion = 0;
constexpr const char* kCacheFolder = "cache";
// How the in-memory copy names its files in the log.
constexpr const char* kMemoryPrefix = "memory:/";
// What the start's log says about the player's files; the rest of its lines are about the scene.
constexpr const char* kFileWords[] = {"damaged", "backup", "rebuilt", "starting again", "missing", "cannot", "could not",
                                      "future", "No save slot"};

// What was read from disk. Only the entries in files reach the in-memory copy; temporaries are
// merely counted, and files that could not be read are kept by name for the report.
struct Folder {
    Snapshot files;
    int temporaries = 0;
    std::vector<std::string> unreadable;
};

// Both the leading dot and one of the marks are required: ".Tree.xml.tmp-1" is a temporary,
// "Tree.xml.tmp-1" is an ordinary file.
bool IsWriteTemporary(const std::string& a_sName) {
    return !a_sName.empty() && a_sName[0] == '.' && (a_sName.find(".tmp-") != std::string::npos || a_sName.find(".bak-") != std::string::npos);
}

Folder ReadFolder(const fs::path& a_root) {
    Folder folder;
    std::error_code ec;
    // The walk uses the overloads that report through an error code, so a file system error does
    // not throw out of the command.
    for (auto it = fs::recursive_directory_iterator(a_root, ec); !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        // The generic form has forward slashes on every platform, so the keys can be compared with
        // paths such as "Saves/Tree.xml".
        const std::string relative = fs::relative(it->path(), a_root, ec).generic_string();
        // The generated sounds the game keeps between starts: nothing of the player's.
        if (relative == kCacheFolder && it->is_directory(ec)) {
            // Skipping the entry alone would still visit the files inside it. The name is compared
            // with the whole relative path, so just the cache folder at the top is left out.
            it.disable_recursion_pending();
            continue;
        }
        if (!it->is_regular_file(ec)) continue;
        if (IsWriteTemporary(it->path().filename().string())) {
            // Left out of the snapshot, so neither the checks nor the trial start see it.
            ++folder.temporaries;
            continue;
        }
        // A file that cannot be read becomes a finding of its own and does not end the walk.
        if (std::optional<std::vector<uint8_t>> bytes = ReadBytes(it->path().string())) folder.files[relative] = std::move(*bytes);
        else folder.unreadable.push_back(relative);
    }
    return folder;
}

// Copies a snapshot into an in-memory file system, with the folders it needs.
void Fill(engine::MemoryFileSystem& a_files, const Snapshot& a_snapshot) {
    for (const auto& [path, bytes] : a_snapshot) {
        const fs::path parent = fs::path(path).parent_path();
        fs::path made;
        // Creates the parents from the top down before the file is written: for
        // "Saves/old/Tree.xml" first "Saves", then "Saves/old". A file at the top has no parent,
        // and the loop does nothing.
        for (const fs::path& part : parent) a_files.CreateDirectory((made /= part).generic_string());
        a_files.WriteBytes(path, bytes);
    }
}

// Reads the in-memory folder back after a start, for comparison with what went in. Files are
// listed folder by folder, so it looks in the top folder, in the folders that held files before
// and in Saves. A file made in some other new folder does not show up.
Snapshot Take(const engine::MemoryFileSystem& a_files, const Snapshot& a_before) {
    Snapshot after;
    std::vector<std::string> folders{""};
    for (const auto& [path, bytes] : a_before) folders.push_back(fs::path(path).parent_path().generic_string());
    // Added by name because a start may put files there when the folder held none before.
    folders.push_back("Saves");
    // The sort is needed because unique drops only neighbouring duplicates, and each file added
    // its folder once more.
    std::sort(folders.begin(), folders.end());
    folders.erase(std::unique(folders.begin(), folders.end()), folders.end());
    for (const std::string& folder : folders)
        for (const std::string& name : a_files.ListFiles(folder)) {
            // The top folder has an empty name and gets no slash, so the path matches the key used
            // in the snapshot before the start.
            const std::string path = folder.empty() ? name : folder + "/" + name;
            if (std::optional<std::vector<uint8_t>> bytes = a_files.ReadAllBytes(path)) after[path] = std::move(*bytes);
        }
    return after;
}

// Prints findings as they come and counts the damaged ones. Only Problem raises the count, which
// decides the closing line and the exit code of check, so anything that is merely worth knowing
// goes through Say.
class Report {
public:
    void Say(const std::string& a_sText) { std::printf("  %s\n", a_sText.c_str()); }
    void Problem(const std::string& a_sText) {
        std::printf("  DAMAGED  %s\n", a_sText.c_str());
        ++problems;
    }
    static void Heading(const std::string& a_sText) { std::printf("%s\n", a_sText.c_str()); }
    int problems = 0;
};

std::string TreeText(const Verdane::TreeDocument& a_doc) {
    const TreeCounts counts = CountTree(a_doc);
    std::string text = "\"";
    text += a_doc.sTreeName.value_or("");
    text += "\", " + a_doc.sTreeType.value_or("default species");
    text += ", " + Verdane::TimeManager::AgeText(a_doc.fTreeAgeHours.value_or(0.0f));
    text += ", " + std::to_string(counts.branches) + " branches";
    return text;
}

void CheckTree(const Snapshot& a_files, const std::string& a_sPath, const std::string& a_sWhat, Report& a_report) {
    auto found = a_files.find(a_sPath);
    if (found == a_files.end()) {
        // A slot's tree has to exist, while a missing backup is passed over in silence. The word
        // in a_sWhat decides this, so the caller's "tree" must match exactly.
        if (a_sWhat == "tree") a_report.Problem(a_sPath + ": no such tree file");
        return;
    }
    std::string why;
    // Reading the bytes as a tree document is the test; the reader's own reason is reported when
    // it fails.
    if (std::optional<Verdane::TreeDocument> doc = ReadTreeBytes(found->second, why)) a_report.Say(a_sWhat + " " + a_sPath + ": " + TreeText(*doc));
    else a_report.Problem(a_sWhat + " " + a_sPath + ": " + why);
}

// Checks the slot list and the tree and backup of each slot. The slots are returned so that
// CheckUnslotted can tell which trees no slot names.
std::vector<Verdane::SaveSlot> CheckSlots(const engine::MemoryFileSystem& a_files, const Snapshot& a_snapshot, Report& a_report) {
    Report::Heading("slots");
    std::vector<Verdane::SaveSlot> slots;
    const std::optional<std::vector<std::string>> lines = a_files.ReadLines(kSlotList);
    // A missing or empty list is not counted as damage. The result is then empty, and the trees in
    // Saves are all reported later as being in no slot.
    if (!lines || lines->empty()) {
        a_report.Say("no save-slot list (a start makes one" + std::string(Verdane::SlotListRecovery::AnyTrees(a_files) ? " from the trees in Saves)" : ")"));
        return slots;
    }
    // Damage to the list does not end the check: the slots that can still be read are gone through
    // below.
    if (const std::optional<std::string> damage = Verdane::SlotListRecovery::Damage(a_files, *lines, kSlotListVersion))
        a_report.Problem(std::string(kSlotList) + ": " + *damage);
    Verdane::SettingsFile::ReadSlots(*lines, slots, kSlotList);
    for (size_t i = 0; i < slots.size(); ++i) {
        const std::string path = slots[i].GetPersistantFilePath();
        a_report.Say("slot " + std::to_string(i) + " in " + slots[i].sPotName + ":");
        // A path that cannot name a tree is one problem, and the slot's tree and backup are then
        // not looked up.
        if (path.empty() || !Verdane::SaveSlot::IsTreePath(path) || a_files.IsDirectory(path)) {
            a_report.Problem("  names \"" + slots[i].sTreeFileName + "\", which cannot hold a tree");
            continue;
        }
        CheckTree(a_snapshot, path, "tree", a_report);
        CheckTree(a_snapshot, engine::BackupPath(path), "backup", a_report);
    }
    return slots;
}

// Lists trees in Saves that no slot refers to. They are told through Say even when unreadable, so
// they do not affect the exit code.
void CheckUnslotted(const Snapshot& a_snapshot, const std::vector<Verdane::SaveSlot>& a_slots, Report& a_report) {
    for (const auto& [path, bytes] : a_snapshot) {
        // Searching backwards from position 0 can match only at the start, so "Saves/Tree.xml"
        // passes and "Old/Saves/Tree.xml" does not.
        if (path.rfind("Saves/", 0) != 0 || fs::path(path).extension() != ".xml") continue;
        const bool slotted = std::any_of(a_slots.begin(), a_slots.end(), [&](const Verdane::SaveSlot& s) { return s.GetPersistantFilePath() == path; });
        if (slotted) continue;
        std::string why;
        const std::optional<Verdane::TreeDocument> doc = ReadTreeBytes(bytes, why);
        a_report.Say("in no slot: " + path + ": " + (doc ? TreeText(*doc) : "not a tree document (" + why + ")"));
    }
}

// Checks the settings file and the JSON records, wherever they lie in the folder. JSON is tested
// for its syntax alone, not for what it holds.
void CheckRecords(const engine::MemoryFileSystem& a_files, const Snapshot& a_snapshot, const engine::DateTime& a_dtNow, Report& a_report) {
    Report::Heading("records");
    // A folder without a settings file is not reported as damaged.
    if (const std::optional<std::vector<std::string>> lines = a_files.ReadLines(kSettings)) {
        Verdane::SettingsValues values;
        // Read returns the values it could not take, and their number becomes a single problem.
        const std::vector<std::string> unread = Verdane::SettingsFile::Read(*lines, values, a_dtNow, kSettings);
        if (unread.empty()) a_report.Say(std::string(kSettings) + ": sound");
        else a_report.Problem(std::string(kSettings) + ": " + std::to_string(unread.size()) + " values unreadable or missing");
    }
    for (const auto& [path, bytes] : a_snapshot) {
        const std::string ext = fs::path(path).extension().string();
        const std::string text(bytes.begin(), bytes.end());
        if (ext == ".json") {
            // The accept call tests the text without throwing, so broken JSON becomes a finding.
            if (nlohmann::json::accept(text)) a_report.Say(path + ": sound");
            else a_report.Problem(path + ": not JSON");
        } else if (ext == ".jsonl") {
            // In this format every line is a JSON text of its own, and empty lines are not
            // counted. One broken line among five gives "1 of 5 entries unreadable"; an empty file
            // is sound with 0 entries.
            int bad = 0, lines = 0;
            for (const std::string& line : engine::SplitLines(text))
                if (!line.empty()) ++lines, bad += nlohmann::json::accept(line) ? 0 : 1;
            if (bad == 0) a_report.Say(path + ": sound, " + std::to_string(lines) + " entries");
            else a_report.Problem(path + ": " + std::to_string(bad) + " of " + std::to_string(lines) + " entries unreadable");
        }
    }
}

// Looks for the words as plain substrings, with upper and lower case told apart.
bool Mentions(const std::string& a_sLine) {
    return std::any_of(std::begin(kFileWords), std::end(kFileWords), [&](const char* w) { return a_sLine.find(w) != std::string::npos; });
}

// Tells what a start did by comparing the folder before and after it. Files set aside are found
// first, because the passes for removed and written files need to know them to avoid telling the
// same change twice.
void DescribeChanges(const Snapshot& a_before, const Snapshot& a_after, Report& a_report) {
    std::set<std::string> setAside;
    for (const auto& [path, bytes] : a_after) {
        const size_t mark = path.find(".damaged");
        // A candidate is a file that is new and has the mark in its path.
        if (a_before.count(path) || mark == std::string::npos) continue;
        // The part before the mark is the original's path: "Saves/Tree.xml.damaged-1" leads to
        // "Saves/Tree.xml". The contents must equal the original's old bytes, or the file is
        // treated as any other new one.
        auto was = a_before.find(path.substr(0, mark));
        if (was == a_before.end() || was->second != bytes) continue;
        a_report.Say("sets " + was->first + " aside as " + path);
        // Both names are remembered: the original so that its disappearance is not also called a
        // removal, the copy so that it is not also called a new file.
        setAside.insert(was->first);
        setAside.insert(path);
    }
    for (const auto& [path, bytes] : a_before)
        if (!a_after.count(path) && !setAside.count(path)) a_report.Say("removes " + path);
    for (const auto& [path, bytes] : a_after) {
        if (setAside.count(path) && !a_before.count(path)) continue;
        auto was = a_before.find(path);
        const bool tree = fs::path(path).extension() == ".xml";
        // New files are all told. Among changed ones only trees, the slot list and files whose old
        // contents were set aside are; other changes go unmentioned.
        if (was == a_before.end()) a_report.Say("writes " + path + (tree ? " (a tree document)" : ""));
        else if (was->second != bytes && (tree || path == kSlotList || setAside.count(path))) a_report.Say("rewrites " + path);
    }
}

// A log line as a terminal shows it: without the console's colour marks, with the folder's own path.
std::string Plain(const std::string& a_sLine, const std::string& a_sRoot) {
    std::string out;
    for (size_t i = 0; i < a_sLine.size(); ++i) {
        // Takes the text from a "<" to the next ">" as a possible tag. Only colour and bold tags
        // are dropped, so "<color=red>Tree</color> missing" becomes "Tree missing" and any other
        // bracket stays.
        const size_t close = a_sLine[i] == '<' ? a_sLine.find('>', i) : std::string::npos;
        const std::string_view tag = close == std::string::npos ? std::string_view() : std::string_view(a_sLine).substr(i, close - i + 1);
        if (tag.starts_with("<color") || tag.starts_with("</color") || tag == "<b>" || tag == "</b>") {
            // Lands on the closing bracket, and the loop's own step then moves past it.
            i = close;
            continue;
        }
        out += a_sLine[i];
    }
    // With the folder "/data", "memory:/Saves/Tree.xml" becomes "/data/Saves/Tree.xml".
    for (size_t at = out.find(kMemoryPrefix); at != std::string::npos; at = out.find(kMemoryPrefix, at))
        out.replace(at, std::strlen(kMemoryPrefix), a_sRoot + "/");
    return out;
}

// Opens a garden on its own copy of the snapshot and reports the slot it opens, the growth it
// offers, the files it changes and what it logs. Nothing it mends can affect the checks made on
// the other copy.
void DescribeStart(const std::string& a_sContentDir, const std::string& a_sRoot, const Snapshot& a_snapshot,
                   const engine::DateTime& a_dtNow, Report& a_report) {
    Report::Heading("a start at " + engine::FormatDate(a_dtNow, "yyyy-MM-dd HH:mm:ss") + " would");
    GardenSetup setup;
    setup.contentDir = a_sContentDir;
    CliGarden garden(setup);
    // The files and the clock have to be in place before Open, which reads the slot list and
    // measures the time away.
    Fill(garden.Files(), a_snapshot);
    garden.Clock().Set(a_dtNow);
    std::vector<std::string> said;
    engine::PlatformLog& log = engine::PlatformLog::Get();
    // Subscribed just around Open, so the lines kept belong to this start. The callback holds a
    // reference to said and is removed while that list still exists.
    const auto id = log.Subscribe([&said](const engine::LogMessage& m) {
        if (Mentions(m.text)) said.push_back(m.text);
    });
    garden.Open();
    log.Unsubscribe(id);
    // Taken while the garden is still open, so it shows what opening changes and not what quitting
    // would save.
    const Snapshot after = Take(garden.Files(), a_snapshot);
    const VerdaneApp::GardenScene& g = garden.Garden();
    // Without settings -1 stands for no slot.
    const int last = g.settings ? g.settings->iLastSaveSlot : -1;
    if (g.slots && g.slots->IsValidIndex(last))
        a_report.Say("open slot " + std::to_string(last) + ": " + garden.OpenTreeFile() + " in " + g.slots->l_oSaveSlots[static_cast<size_t>(last)].sPotName);
    const float waiting = garden.WaitingSeconds();
    a_report.Say(waiting > 0.0f ? "offer " + SpanText(waiting) + " of growth behind the catch-up button" : "offer no growth");
    DescribeChanges(a_snapshot, after, a_report);
    for (const std::string& line : said) a_report.Say("log: " + Plain(line, a_sRoot));
}

} // namespace

// Reads the folder once, then runs the checks and the trial start on copies in memory. A path that
// is no folder or a bad date ends it before anything is read.
int RunCheck(const CliArgs& a_args, const std::string& a_sContentDir) {
    const fs::path root(a_args.positional[0]);
    std::error_code ec;
    if (!fs::is_directory(root, ec)) {
        PrintError(root.string() + ": not a folder");
        return kUnreadable;
    }
    std::optional<engine::DateTime> now = engine::NowLocal();
    // A value that does not parse replaces the local time with nothing, which the test below turns
    // into a usage error.
    if (a_args.Has("--now")) now = engine::ParseDate(a_args.Value("--now"), "yyyy-MM-dd HH:mm:ss");
    if (!now) {
        PrintError("--now takes a date as \"YYYY-MM-DD HH:MM:SS\"");
        return kUsage;
    }
    const Folder folder = ReadFolder(root);
    engine::MemoryFileSystem files;
    Fill(files, folder.files);
    Report report;
    // The number leaves out the cache, the temporaries and the files that could not be read.
    Report::Heading("data folder " + root.string() + ": " + std::to_string(folder.files.size()) + " files");
    for (const std::string& path : folder.unreadable) report.Problem(path + ": cannot be read");
    if (folder.temporaries > 0)
        report.Say(std::to_string(folder.temporaries) + " temporaries of unfinished writes (a start removes those older than itself)");
    const std::vector<Verdane::SaveSlot> slots = CheckSlots(files, folder.files, report);
    CheckUnslotted(folder.files, slots, report);
    CheckRecords(files, folder.files, *now, report);
    DescribeStart(a_sContentDir, root.string(), folder.files, *now, report);
    Report::Heading(report.problems == 0 ? "sound" : std::to_string(report.problems) + " damaged; a start mends them as above");
    // The result rests on the count in the report alone, so one problem of any kind gives
    // kDamaged.
    return report.problems == 0 ? kOk : kDamaged;
}

} // namespace VerdaneCli
