#pragma once

#include <concepts>
#include <functional>
#include <optional>
#include <string>
#include <type_traits>

#include "engine/core/enum_names.h"
#include "engine/core/errors.h"
#include "engine/core/log.h"
#include "engine/core/text.h"
#include "engine/core/type_name.h"
#include "engine/platform/stored_settings.h"

namespace Kestrova::Vortane::Framework {

namespace Detail {

/// A boolean as "True" or "False", an enumeration by its member's name (or its number when it has none), a number in
/// its shortest form.
template <class T>
std::string ToStoredText(T value) {
    if constexpr (std::is_enum_v<T>) {
        const std::string_view name = Engine::EnumName(value);
        return name.empty() ? Engine::ToText(static_cast<std::underlying_type_t<T>>(value)) : std::string(name);
    } else {
        return Engine::ToText(value);
    }
}

/// "True" and "False" in any case, a member's name in exact case or a decimal number, a number; white space around
/// is ignored. None when the text is none of these.
template <class T>
std::optional<T> FromStoredText(std::string_view stored) {
    const std::string text = Engine::Trim(stored);
    if constexpr (std::same_as<T, bool>) {
        if (Engine::EqualsIgnoreCase(text, "True")) {
            return true;
        }
        if (Engine::EqualsIgnoreCase(text, "False")) {
            return false;
        }
        return std::nullopt;
    } else if constexpr (std::is_enum_v<T>) {
        if (const std::optional<T> named = Engine::EnumFromName<T>(text)) {
            return named;
        }
        if (const std::optional<std::int64_t> number = Engine::ParseInt64(text)) {
            return static_cast<T>(static_cast<std::underlying_type_t<T>>(*number));
        }
        return std::nullopt;
    } else if constexpr (std::integral<T>) {
        const std::optional<std::int64_t> number = Engine::ParseInt64(text);
        return number ? std::optional<T>(static_cast<T>(*number)) : std::nullopt;
    } else {
        static_assert(std::floating_point<T>, "A stored value is a boolean, an enumeration or a number.");
        const std::optional<double> number = Engine::ParseDouble(text);
        return number ? std::optional<T>(static_cast<T>(*number)) : std::nullopt;
    }
}

}  // namespace Detail

/// One small user setting kept in the stored settings as text under "local:" and its name: read back once when it is
/// made, written at every change, with a callback that hears every value, the first one included. Two wrappers of one
/// name do not see each other's later writes.
template <class T>
class PlayerPrefsStoredValue {
public:
    using Callback = std::function<void(T)>;

    /// Restores the value, or writes the default at once when the settings have none, and calls the callback with
    /// it. Stored text that does not read as a T is logged and throws Error; the text stays as it was.
    PlayerPrefsStoredValue(Engine::StoredSettings& settings, std::string key, Callback onValueChanged, T defaultValue)
        : settings(settings), key(std::move(key)), onValueChanged(std::move(onValueChanged)) {
        if (!this->onValueChanged) {
            this->onValueChanged = [](T) {};
        }
        value = Restore(defaultValue);
        this->onValueChanged(value);
    }
    PlayerPrefsStoredValue(Engine::StoredSettings& settings, std::string key, T defaultValue)
        : PlayerPrefsStoredValue(settings, std::move(key), {}, defaultValue) {}

    /// The value in memory; the stored text is not read again.
    T GetValue() const { return value; }
    /// Writes the text and calls back, even when the value is the same as before.
    void SetValue(T newValue) {
        value = newValue;
        Save();
        onValueChanged(value);
    }

    const std::string& GetKey() const { return key; }
    std::string GetFullKey() const { return "local:" + key; }

private:
    T Restore(T defaultValue) {
        const std::string fullKey = GetFullKey();
        if (!settings.HasKey(fullKey)) {
            value = defaultValue;
            Save();
            return defaultValue;
        }
        const std::string stored = settings.GetString(fullKey);
        if (const std::optional<T> read = Detail::FromStoredText<T>(stored)) {
            return *read;
        }
        const std::string_view type = Engine::TypeName<T>();
        Engine::Log::Error("Failed to convert type {0} to string", type);
        Engine::Log::Error("\"{0}\" under {1} does not read as {2}.", stored, fullKey, type);
        throw Engine::Error(Engine::Format("{0} is not supported in PlayerPrefsStoredValue", type));
    }

    void Save() { settings.SetString(GetFullKey(), Detail::ToStoredText(value)); }

    Engine::StoredSettings& settings;
    std::string key;
    Callback onValueChanged;
    T value{};
};

}  // namespace Kestrova::Vortane::Framework
