/*
 * Keeps the names of completed popups in two strings, one of them for protected popups, with a
 * delimiter after each name. Completing appends a name, uncompleting cuts it out, and the lookup
 * searches both strings. ToNrbf and FromNrbf turn the record into bytes and back, which is what
 * ExternalFiles needs to store it.
 */
#include "core/files/PopupStoredData.h"

namespace TarnwickCore {
namespace {

// A null member (a record written with an unset string) reads as empty, as the popup manager treats it.
std::optional<std::string> StringOrEmpty(const engine::nrbf::Document& a_doc, const engine::nrbf::ClassObject& a_root,
                                         const char* a_sName) {
    const engine::nrbf::Member* member = a_root.Find(a_sName);
    // A missing member differs from a null one: it gives no value, and FromNrbf then rejects the
    // record.
    if (!member) return std::nullopt;
    if (std::holds_alternative<engine::nrbf::Null>(member->value)) return std::string();
    return a_doc.AsString(member->value);
}

} // namespace

// Nothing checks for duplicates, so completing "A" twice with ";" as delimiter gives "A;A;".
void PopupStoredData::CompletePopup(const std::string& a_popupName, bool a_protected) {
    (a_protected ? protectedCompletedPopups : completedPopups) += a_popupName + delimiter;
}

// The bare name is looked for, as the record has always been read: "A" counts as completed once "AB" is.
bool PopupStoredData::IsPopupCompleted(const std::string& a_popupName) const {
    return completedPopups.find(a_popupName) != std::string::npos ||
           protectedCompletedPopups.find(a_popupName) != std::string::npos;
}

void PopupStoredData::UncompletePopup(const std::string& a_popupName) {
    const std::string entry = a_popupName + delimiter;
    // One call changes one list: the protected one is used only when the entry isn't in the
    // ordinary one. If neither has it, the loop below doesn't run.
    std::string& list = completedPopups.find(entry) != std::string::npos ? completedPopups : protectedCompletedPopups;
    // Erasing moves the rest of the string down to the same index, so the search goes on from
    // there and repeated entries go too.
    for (size_t at = list.find(entry); at != std::string::npos; at = list.find(entry, at)) list.erase(at, entry.size());
}

const std::string& RecordLibraryName() {
    static const std::string name = "TarnwickCore, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null";
    return name;
}

engine::nrbf::Bytes PopupStoredData::ToNrbf() const {
    using engine::nrbf::Member;
    // These member names must match the ones FromNrbf looks up, or saved records would no longer
    // load.
    const engine::nrbf::ClassValue root{kClassName,
                                        {Member::String("delimiter", delimiter),
                                         Member::String("completedPopups", completedPopups),
                                         Member::String("protectedCompletedPopups", protectedCompletedPopups)}};
    return engine::nrbf::Writer(RecordLibraryName()).WriteObject(root);
}

std::optional<PopupStoredData> PopupStoredData::FromNrbf(std::span<const uint8_t> a_data) {
    const std::optional<engine::nrbf::Document> doc = engine::nrbf::Read(a_data);
    if (!doc) return std::nullopt;
    const engine::nrbf::ClassObject* root = doc->RootClass();
    // A record of another class is refused even if its bytes can be read.
    if (!root || root->name != kClassName) return std::nullopt;
    std::optional<std::string> delimiter = StringOrEmpty(*doc, *root, "delimiter");
    std::optional<std::string> completed = StringOrEmpty(*doc, *root, "completedPopups");
    std::optional<std::string> protectedCompleted = StringOrEmpty(*doc, *root, "protectedCompletedPopups");
    // One member without a value rejects the whole record, and LoadData then turns to the backup
    // or the caller's default.
    if (!delimiter || !completed || !protectedCompleted) return std::nullopt;
    return PopupStoredData{std::move(*delimiter), std::move(*completed), std::move(*protectedCompleted)};
}

} // namespace TarnwickCore
