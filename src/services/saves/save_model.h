#pragma once

#include <memory>
#include <vector>

#include "engine/core/errors.h"
#include "engine/core/json.h"

namespace Kestrova::Vortane::Services {

/// A record of a save: one section of the file, holding one component's state in the form it takes there. A record
/// class derives from it, names its section in `static constexpr std::string_view SectionName` and describes its
/// fields in `Describe`.
class ISaveComponent {
public:
    virtual ~ISaveComponent() = default;
};

/// The "header" of a save: when it was written, and by which serialization version.
struct SerializationHeader {
    Engine::UtcTime saveTimestamp{};
    int version = 0;
};

class SaveMeta;

/// A whole save in memory: its header and its records in the order of the file.
struct SaveModel {
    SerializationHeader header;
    std::vector<std::shared_ptr<ISaveComponent>> components;
    /// Not part of the file, so a model read from a file has none.
    std::shared_ptr<const SaveMeta> meta;

    Engine::UtcTime GetTimeStamp() const { return header.saveTimestamp; }
    /// Whether a build with a later serialization version wrote it.
    bool CameFromNewBuild(int currentVersion) const { return currentVersion < header.version; }

    /// The first record that is a T; throws Error when there is none.
    template <class T>
    const T& Get() const {
        for (const auto& component : components) {
            if (const T* found = dynamic_cast<const T*>(component.get())) {
                return *found;
            }
        }
        throw Engine::Error(Engine::Format("The save has no \"{0}\" section.", T::SectionName));
    }
};

/// What reading one save source gave: a model, or none because it was empty or because it could not be read.
struct SaveParsingResult {
    std::shared_ptr<SaveModel> saveModel;
    bool hasErrors = false;

    bool IsEmpty() const { return saveModel == nullptr; }

    static SaveParsingResult Empty() { return {}; }
    static SaveParsingResult Corrupted() { return {nullptr, true}; }
};

/// A save on its way to the components, or from them to the file.
class SaveData {
public:
    explicit SaveData(SaveParsingResult parsed) : result(std::move(parsed.saveModel)), errors(parsed.hasErrors) {}
    explicit SaveData(std::shared_ptr<SaveModel> model) : result(std::move(model)) {}
    virtual ~SaveData() = default;

    const std::shared_ptr<SaveModel>& GetResult() const { return result; }
    bool HasErrors() const { return errors; }
    /// No model, or a model without records.
    bool IsEmpty() const { return result == nullptr || result->components.empty(); }
    bool SaveCameFromNewerBuild(int currentVersion) const {
        return result != nullptr && result->CameFromNewBuild(currentVersion);
    }

    virtual bool IsLocalSave() const { return false; }
    /// Every component starts from its initial data.
    virtual bool IsInitial() const { return false; }

private:
    std::shared_ptr<SaveModel> result;
    bool errors = false;
};

class LocalSaveData final : public SaveData {
public:
    using SaveData::SaveData;
    bool IsLocalSave() const override { return true; }
};

class RemoteSaveData final : public SaveData {
public:
    using SaveData::SaveData;
};

class InitialSaveData final : public SaveData {
public:
    InitialSaveData() : SaveData(SaveParsingResult::Empty()) {}
    bool IsInitial() const override { return true; }
};

}  // namespace Kestrova::Vortane::Services
