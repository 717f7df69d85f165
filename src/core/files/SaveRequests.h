// How every module asks for the tree to be kept without knowing how trees are stored: it calls its
// scene's SaveRequests, and the tree saver (persistence) answers while it lives. A scene without one
// (many tests) drops the requests.
#pragma once

#include <string>

namespace engine {
class Scene;
}

namespace TarnwickCore {

class ISaveRequestHandler {
public:
    /// Queues a save of the open slot; any number of requests in a frame cost one write.
    virtual void RequestSaveOfLastSlot() = 0;
    /// Keeps the tree as it is now, so the player can take the next change back.
    virtual void StoreUndoStep() = 0;
    /// Writes the current tree to a new file; the path to record in its slot, or empty.
    virtual std::string SaveNewTree() = 0;
    /// Opens the open slot again from its file, as a change of species needs.
    virtual void ReopenLastSlot() = 0;

protected:
    ~ISaveRequestHandler() = default;
};

class SaveRequests {
public:
    explicit SaveRequests(engine::Scene&) {}

    void SetHandler(ISaveRequestHandler* a_oHandler) { oHandler = a_oHandler; }
    /// Only the handler that is set can clear itself, so an outgoing one never unhooks its successor.
    void ClearHandler(const ISaveRequestHandler* a_oHandler) {
        if (oHandler == a_oHandler) oHandler = nullptr;
    }

    /// Whether anything answers the requests now.
    bool HasHandler() const { return oHandler != nullptr; }

    void RequestSaveOfLastSlot() {
        if (oHandler) oHandler->RequestSaveOfLastSlot();
    }
    void StoreUndoStep() {
        if (oHandler) oHandler->StoreUndoStep();
    }
    std::string SaveNewTree() { return oHandler ? oHandler->SaveNewTree() : std::string(); }
    void ReopenLastSlot() {
        if (oHandler) oHandler->ReopenLastSlot();
    }

private:
    ISaveRequestHandler* oHandler = nullptr;
};

} // namespace TarnwickCore
