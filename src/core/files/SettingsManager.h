// The framework's settings manager: keeps an array of settings elements in one binary record file.
#pragma once

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/serial/Nrbf.h"

namespace TarnwickCore {

/// A data asset the settings manager stores; the elements of this game carry no fields.
class SettingsElement : public engine::Object {
public:
    static constexpr const char* kClassName = "TarnwickCore.SettingsElement";
    virtual const char* ClassName() const { return kClassName; }
};

/// The framework's audio settings element (it carries no fields either).
class AudioSettings : public SettingsElement {
public:
    static constexpr const char* kClassName = "TarnwickCore.AudioSettings";
    const char* ClassName() const override { return kClassName; }
};

/// The stored form: an array of elements, which may be empty entries.
struct SettingsRecord {
    std::vector<std::shared_ptr<SettingsElement>> elements;

    engine::nrbf::Bytes ToNrbf() const;
    /// None unless the message's root is an array of settings elements.
    static std::optional<SettingsRecord> FromNrbf(std::span<const uint8_t> a_data);
};

class SettingsManager : public engine::Component {
public:
    /// Replaces settingsElements by the stored array (writing the current one when none is stored).
    void Load();
    void Save();

    std::string fileName = "Settings";
    std::string extension;
    std::vector<std::shared_ptr<SettingsElement>> settingsElements;

protected:
    void Awake() override { Load(); }
};

} // namespace TarnwickCore
