// The only writer and reader of tree documents: queues save requests and writes at most once per
// frame, writes new tree files, rebuilds a tree from its document with the growth it missed while
// the game was closed, and keeps the in-memory undo history.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "core/files/SaveRequests.h"
#include "core/shared/Singleton.h"
#include "engine/scene/Resources.h"
#include "engine/serial/DateFormat.h"
#include "persistence/FloatTextCache.h"
#include "persistence/PersistenceInterfaces.h"
#include "persistence/TreeDocument.h"
#include "persistence/TreeDocumentNames.h"
#include "persistence/TreeDocumentReader.h"
#include "persistence/TreeDocumentWriter.h"

namespace engine {
class IFileSystem;
}

namespace Verdane {

class Branch;
class InGameMenu;
class SaveSlots;
class TimeManager;
class WeedSpawning;

class SaveLoadTree : public TarnwickCore::Singleton<SaveLoadTree>, public TreeDocumentNames {
public:
    static constexpr float kDefaultDecorationScale = 0.5f;
    static constexpr int kYoungTreeNodes = 10;
    static constexpr float kYoungTreeAllowanceSeconds = 172800.0f;
    static constexpr float kLegacyLeafDivisor = 300.0f;
    static constexpr const char* kMissingSaveMessage = "Save is fucked, starting again. Probably should tell the user this.";
    /// Saves into one document before it is built anew. A grown full-size tree leaves at most about
    /// 23 KB of replaced text behind per save, so this bounds that to a few megabytes.
    static constexpr int kUpdatesPerFreshDocument = 256;

    /// Requests a save of the last used slot; for callers anywhere in the game.
    static void RequestSaveOfLastSlot();

    // Writing.
    void SaveToSaveSlot(int a_iSaveSlot);
    /// Writes the current tree to a path in the data folder, keeping the previous file as a backup.
    bool Save(const std::string& a_sFileName, bool a_sNewSave = false);
    /// Writes the current tree to a new file in the Saves folder and returns the path to record.
    std::string SaveNew();
    /// A new document of the current tree, as a save would write it.
    std::unique_ptr<pugi::xml_document> BuildDocument();
    /// The name SaveNew gives a file made now: "yyMMdd_hhmmss_" + frame count mod 100 + ".xml".
    std::string NewFileName() const;

    // Loading.
    void Load(const std::string& a_sFileName);
    /// Rebuilds from a parsed document; false (nothing rebuilt) when the document is damaged.
    bool LoadTree(const pugi::xml_document& a_doc, bool a_bCalculateBackgroundGrowth, bool a_bLoadExtras);
    void DestroyCurrentTree(bool a_bDestroyExtras);
    void UI_ResetCurrentTree();

    // Undo.
    void StoreStep();
    void Undo();

    const std::string& sSaveFileDirectory() const { return sSaveFileDirectory_; }
    /// The offline seconds handed to the clock by the last load (for the developer console and tests).
    float LastOfflineSeconds() const { return fLastOfflineSeconds; }
    /// Saves into the current document since it was built or opened (see RenewSavedDocument).
    int SavedDocumentUpdates() const { return iSavedDocumentUpdates; }

    int iSaveVersionNumber = 9;
    engine::Template oBranchTemplate;
    IGuideLine* oGrowthGuideLine = nullptr;
    engine::Weak<InGameMenu> oInGameMenu;
    IDecorationStore* oDecorations = nullptr;
    SaveSlots* oSaveSlots = nullptr;
    WeedSpawning* oWeedSpawning = nullptr;
    /// Each step is the tree's document as the reader makes it (what an undo applies), not the parsed
    /// XML: a grown tree's step is about a hundred kilobytes instead of megabytes.
    std::vector<TreeDocument> l_oUndoSteps;
    bool bQueuedSave = false;
    int iQueuedSaveSlot = -1;
    /// The tree type last read, written when the scene has no tree-type manager.
    std::string sTreeTypeFallback;

protected:
    void Awake() override;
    void OnDestroy() override;
    void OnEndOfFrame() override;

private:
    /// Answers the scene's save requests for as long as this saver lives.
    class RequestHandler final : public TarnwickCore::ISaveRequestHandler {
    public:
        explicit RequestHandler(SaveLoadTree& a_oSaver) : oSaver(a_oSaver) {}
        void RequestSaveOfLastSlot() override { oSaver.SaveToSaveSlot(oSaver.LastSaveSlot()); }
        void StoreUndoStep() override { oSaver.StoreStep(); }
        std::string SaveNewTree() override { return oSaver.SaveNew(); }
        void ReopenLastSlot() override;

    private:
        SaveLoadTree& oSaver;
    };

    engine::IFileSystem& Files() const;
    engine::DateTime Now() const;
    int LastSaveSlot() const;
    WeedSpawning* Weeds();
    IGuideLine* GuideLine();
    Verdane::InGameMenu* Menu();
    IDecorationStore* Decorations();
    const engine::Template& BranchTemplate() const;
    bool WriteDocument(const std::string& a_sPath, const pugi::xml_document& a_doc);
    TreeDocumentSources CurrentSources();
    void RenewSavedDocument();
    void DropSavedDocument();
    engine::DateTime GrownUntil(const TimeManager& a_oClock, const engine::DateTime& a_dtNow) const;

    const engine::Template* FindDecorationTemplate(const std::string& a_sPack) const;
    TreeReadOptions ReadOptions(bool a_bCalculateBackgroundGrowth, bool a_bLoadExtras) const;
    std::optional<TreeDocument> ReadFile(const std::string& a_sPath, bool a_bBackup, std::string& a_sError);
    void StartFreshTree(const std::string& a_sOldPath);
    void RecoverDamagedFile(const std::string& a_sPath, const std::string& a_sError);
    void ApplyDocument(const TreeDocument& a_doc, bool a_bCalculateBackgroundGrowth, bool a_bLoadExtras);
    void LoadDecorativeObjects(const TreeDocument& a_doc);
    void LoadWeeds(const TreeDocument& a_doc);
    void LoadWater(const TreeDocument& a_doc);
    void LoadTreeType(const TreeDocument& a_doc);
    void LoadSegment(const SavedBranch& a_saved, Branch* a_oParent, float a_fBuildNumber);
    float OfflineSecondsSince(const engine::DateTime& a_dtSaved, const engine::DateTime& a_dtNow);
    void PassOfflineTime(float a_fSeconds);

    RequestHandler oRequests{*this};
    std::string sSaveFileDirectory_ = "Saves/";
    FloatTextCache oNumberTexts;
    /// The text of the last save, kept for its storage.
    std::string sDocumentText;
    /// The document of the last save or of the file opened, which the next save updates in place.
    std::unique_ptr<pugi::xml_document> oSavedDocument;
    WrittenNodeLists oWrittenNodes;
    int iSavedDocumentUpdates = 0;
    float fLastOfflineSeconds = 0.0f;
};

} // namespace Verdane
