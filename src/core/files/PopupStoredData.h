// The popup manager's stored record: which popups have been shown, kept as one binary record.
#pragma once

#include <optional>
#include <span>
#include <string>

#include "engine/serial/Nrbf.h"

namespace TarnwickCore {

struct PopupStoredData {
    static constexpr const char* kClassName = "TarnwickCore.PopupStoredData";

    std::string delimiter = "[P]";
    std::string completedPopups;
    std::string protectedCompletedPopups;

    bool operator==(const PopupStoredData&) const = default;

    /// Appends the name and the delimiter to the protected list or the normal one.
    void CompletePopup(const std::string& a_popupName, bool a_protected);
    /// Whether either list contains the name.
    bool IsPopupCompleted(const std::string& a_popupName) const;
    /// Removes every occurrence of the name (and its delimiter) from the normal list if it holds it,
    /// otherwise from the protected list.
    void UncompletePopup(const std::string& a_popupName);
    /// Empties the normal list only.
    void ResetCompletedPopups() { completedPopups.clear(); }

    /// The record as one class object with its three string members, in member order.
    engine::nrbf::Bytes ToNrbf() const;
    /// None unless the message's root is this class with all three members as strings.
    static std::optional<PopupStoredData> FromNrbf(std::span<const uint8_t> a_data);
};

/// The library name our records carry in their binary header.
const std::string& RecordLibraryName();

} // namespace TarnwickCore
