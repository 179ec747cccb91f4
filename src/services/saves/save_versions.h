#pragma once

#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/json.h"
#include "engine/scene/type_builder.h"

namespace Kestrova::Vortane::Services {

/// The serialization versions of this build: the one it writes, and the oldest whose saves it still reads.
class SerializationVersion final : public Engine::Asset {
public:
    static constexpr std::string_view path = "Settings/SerializationVersion";

    static void Describe(Engine::TypeBuilder<SerializationVersion>& type) {
        type.Field("currentVersion", &SerializationVersion::currentVersion)
            .Field("minimumVersion", &SerializationVersion::minimumVersion);
    }

    int currentVersion = 8;
    int minimumVersion = 8;
};

/// The versions of the running build, fixed when it starts.
struct Serialization {
    int currentVersion = 8;
    int minimumVersion = 8;

    static Serialization From(const SerializationVersion& asset) {
        return {asset.currentVersion, asset.minimumVersion};
    }
};

/// One step that brings a save's document from older versions to its goal version, before the document is parsed.
class IncrementalSaveConverter {
public:
    virtual ~IncrementalSaveConverter() = default;

    /// False without a "header"; otherwise whether its "serializationVersion" (a number, or text holding one) is
    /// one that this converter takes. Throws Engine::Error for a header without a usable version.
    bool CanConvert(const Engine::Json& document) const;
    /// Sets the version to the goal, as decimal text, then converts the rest.
    void Convert(Engine::Json& document) const;

    virtual int GetGoalVersion() const = 0;
    /// The full name of the converter's class, for the log.
    virtual std::string_view GetClassName() const = 0;

protected:
    virtual bool CanConvertFromVersion(int version) const = 0;
    virtual void ConvertInternal(Engine::Json& document) const = 0;
};

/// Empties every save older than the minimum version, so that the player starts afresh.
class DropOlderSavesConverter final : public IncrementalSaveConverter {
public:
    explicit DropOlderSavesConverter(int minVersionNotToDrop) : minVersionNotToDrop(minVersionNotToDrop) {}
    int GetGoalVersion() const override { return minVersionNotToDrop; }
    std::string_view GetClassName() const override { return Engine::TypeName<DropOlderSavesConverter>(); }

protected:
    bool CanConvertFromVersion(int version) const override { return version < minVersionNotToDrop; }
    void ConvertInternal(Engine::Json& document) const override { document = Engine::Json::Object(); }

private:
    int minVersionNotToDrop;
};

/// Keeps only the header of a save that a newer build wrote.
class SaveFromNewVersionConverter final : public IncrementalSaveConverter {
public:
    explicit SaveFromNewVersionConverter(int currentVersion) : currentVersion(currentVersion) {}
    int GetGoalVersion() const override { return currentVersion + 1; }
    std::string_view GetClassName() const override { return Engine::TypeName<SaveFromNewVersionConverter>(); }

protected:
    bool CanConvertFromVersion(int version) const override { return currentVersion < version; }
    void ConvertInternal(Engine::Json& document) const override;

private:
    int currentVersion;
};

class ISaveConverter {
public:
    virtual ~ISaveConverter() = default;
    virtual void AddConverter(std::unique_ptr<IncrementalSaveConverter> converter) = 0;
    /// Runs every converter that takes the document, lowest goal first, each on what the previous left.
    virtual void ConvertToLatest(Engine::Json& document) const = 0;
};

class SaveConverter final : public ISaveConverter {
public:
    void AddConverter(std::unique_ptr<IncrementalSaveConverter> converter) override;
    void ConvertToLatest(Engine::Json& document) const override;

private:
    std::vector<std::unique_ptr<IncrementalSaveConverter>> converters;
};

/// The header's version, from a number or from text that holds one; nothing when there is no usable one.
std::optional<int> ReadSerializationVersion(const Engine::Json& header);

}  // namespace Kestrova::Vortane::Services
