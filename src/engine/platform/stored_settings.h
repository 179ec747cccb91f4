#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace Engine {

/// Small values that the game keeps between runs, by key: texts, whole numbers and floats. They live in one file,
/// which the application writes soon after a change, after the pause handlers have run and at quit.
class StoredSettings {
public:
    /// Reads the file when there is one. A damaged file is logged as a warning and set aside under another name,
    /// never deleted, and the settings start empty.
    explicit StoredSettings(std::filesystem::path file);
    StoredSettings(const StoredSettings&) = delete;
    StoredSettings& operator=(const StoredSettings&) = delete;

    // A value of another kind counts as absent to these.
    std::string GetString(std::string_view key, std::string_view fallback = {}) const;
    int GetInt(std::string_view key, int fallback = 0) const;
    /// Reads back exactly what was set, infinities and not-a-number included.
    float GetFloat(std::string_view key, float fallback = 0.0F) const;

    /// Each replaces a value of any kind under the key.
    void SetString(std::string_view key, std::string value);
    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);

    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();

    /// Whether there are changes that the file does not hold yet.
    bool HasChanges() const { return changed; }
    /// Writes the changes, if there are any, replacing the file whole or not at all. A failure is logged as an
    /// error, and the changes wait for the next write.
    void Save();

    const std::filesystem::path& GetFile() const { return file; }

private:
    using Value = std::variant<std::string, int, float>;

    void Set(std::string_view key, Value value);
    void Load();

    std::filesystem::path file;
    std::map<std::string, Value, std::less<>> values;
    bool changed = false;
};

}  // namespace Engine
