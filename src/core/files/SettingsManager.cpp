/*
 * Turns a list of settings elements into a class array that holds only class names, and rebuilds
 * the list from those names. Load passes the current list to ExternalFiles as the fallback and
 * adopts whatever comes back, while Save hands over the list as it stands.
 */
#include "core/files/SettingsManager.h"

#include "core/files/ExternalFiles.h"
#include "core/files/PopupStoredData.h"
#include "engine/platform/PlatformServices.h"
#include "engine/scene/Scene.h"

namespace TarnwickCore {
namespace {

// A name other than the audio class gives a plain SettingsElement, which reports the base class
// name when it is next written.
std::shared_ptr<SettingsElement> MakeElement(const std::string& a_sClassName) {
    if (a_sClassName == AudioSettings::kClassName) return std::make_shared<AudioSettings>();
    return std::make_shared<SettingsElement>();
}

} // namespace

engine::nrbf::Bytes SettingsRecord::ToNrbf() const {
    std::vector<std::optional<engine::nrbf::ClassValue>> values;
    values.reserve(elements.size());
    for (const std::shared_ptr<SettingsElement>& element : elements) {
        // An empty entry is written as a null, so the elements after it keep their indexes through
        // a save and load.
        if (!element) {
            values.emplace_back(std::nullopt);
            continue;
        }
        values.emplace_back(engine::nrbf::ClassValue{element->ClassName(), {}});
    }
    return engine::nrbf::Writer(RecordLibraryName()).WriteClassArray(SettingsElement::kClassName, values);
}

std::optional<SettingsRecord> SettingsRecord::FromNrbf(std::span<const uint8_t> a_data) {
    const std::optional<engine::nrbf::Document> doc = engine::nrbf::Read(a_data);
    if (!doc) return std::nullopt;
    const engine::nrbf::ArrayObject* array = doc->RootArray();
    if (!array) return std::nullopt;
    SettingsRecord record;
    for (const engine::nrbf::Value& value : array->elements) {
        if (std::holds_alternative<engine::nrbf::Null>(value)) {
            record.elements.push_back(nullptr);
            continue;
        }
        const engine::nrbf::ClassObject* object = doc->AsClass(value);
        // One entry that is neither null nor a class object rejects the whole record, so callers
        // never see a partial list.
        if (!object) return std::nullopt;
        record.elements.push_back(MakeElement(object->name));
    }
    return record;
}

void SettingsManager::Load() {
    engine::IFileSystem& files = scene()->Service<engine::PlatformServices>().files();
    settingsElements = ExternalFiles::LoadData(files, fileName, extension, SettingsRecord{settingsElements}).elements;
}

void SettingsManager::Save() {
    engine::IFileSystem& files = scene()->Service<engine::PlatformServices>().files();
    ExternalFiles::SaveData(files, fileName, extension, SettingsRecord{settingsElements});
}

} // namespace TarnwickCore
