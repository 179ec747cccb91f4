/*
 * Keeps typed values in a map in memory and mirrors them to one JSON file. Construction reads the
 * file through Load; after that the getters and setters work on the map alone, and Save writes the
 * whole map back. The `changed` flag links the two halves: a setter or deletion raises it when the
 * map really differs, and Save lowers it once a write has succeeded. Nothing here takes a lock, so
 * calls from several threads must be kept apart by the caller.
 */
#include "engine/platform/stored_settings.h"

#include <bit>
#include <cmath>
#include <system_error>

#include "engine/core/errors.h"
#include "engine/core/files.h"
#include "engine/core/json.h"
#include "engine/core/log.h"
#include "engine/core/text.h"

namespace Engine {
namespace {

// Each value is an object with one member that names its kind, so that 1 and 1.0 stay an integer and a float.
constexpr std::string_view textKind = "text";
constexpr std::string_view integerKind = "int";
constexpr std::string_view floatKind = "float";

/// JSON has no infinities and no not-a-number; these are written as texts.
Json FloatToJson(float value) {
    if (std::isnan(value)) {
        return "nan";
    }
    if (std::isinf(value)) {
        return value > 0.0F ? "inf" : "-inf";
    }
    return value;
}

/// Throws Error with the reason when the value is not one that Save writes.
float FloatFromJson(const Json& json) {
    if (json.IsNumber()) {
        // The shortest decimal of a float, read as a double, rounds back to that float.
        const auto value = static_cast<float>(json.GetNumber());
        // A number beyond the range of float turns infinite in the cast: 1e39 is refused here,
        // since a real infinity is stored as a text.
        if (std::isinf(value)) {
            throw Error("a float is too large for one");
        }
        return value;
    }
    if (json.IsString() && json.GetString() == "nan") {
        return std::numeric_limits<float>::quiet_NaN();
    }
    if (json.IsString() && (json.GetString() == "inf" || json.GetString() == "-inf")) {
        return json.GetString() == "inf" ? INFINITY : -INFINITY;
    }
    throw Error("a float is neither a number nor one of nan, inf and -inf");
}

/// The first free name beside the file: "settings.json.damaged", then "settings.json.damaged-2" and on.
std::filesystem::path SetAsideName(const std::filesystem::path& file) {
    std::filesystem::path aside = file;
    aside += ".damaged";
    // symlink_status does not follow links, so a dangling link also counts as a taken name and is
    // not replaced by the rename.
    for (int number = 2; std::filesystem::exists(std::filesystem::symlink_status(aside)); ++number) {
        aside = file;
        aside += Format(".damaged-{0}", number);
    }
    return aside;
}

bool SameValue(const std::variant<std::string, int, float>& a, const std::variant<std::string, int, float>& b) {
    // The kind is part of the value: replacing the integer 1 with the float 1.0 is a change, and
    // the file must show it.
    if (a.index() != b.index()) {
        return false;
    }
    if (const float* value = std::get_if<float>(&a)) {
        // Bits, so that 0.0 and -0.0 differ and not-a-number equals itself.
        return std::bit_cast<std::uint32_t>(*value) == std::bit_cast<std::uint32_t>(std::get<float>(b));
    }
    // Both hold the same kind here, a text or an integer, so plain equality is enough.
    return a == b;
}

}  // namespace

StoredSettings::StoredSettings(std::filesystem::path settingsFile) : file(std::move(settingsFile)) {
    Load();
}

void StoredSettings::Load() {
    std::error_code error;
    // The link itself is examined, not its target: a link that leads nowhere counts as present,
    // fails to read and is set aside like a damaged file.
    if (!std::filesystem::exists(std::filesystem::symlink_status(file, error))) {
        return;
    }
    std::string reason;
    try {
        const Json json = ReadJsonFile(file);
        if (!json.IsObject()) {
            throw Error(Format("it holds {0} rather than an object", DescribeType(json)));
        }
        for (const auto& [key, entry] : json.GetMembers()) {
            // An entry looks like {"int": 5}; front() below relies on there being exactly one
            // member.
            if (!entry.IsObject() || entry.Size() != 1) {
                throw Error(Format("\"{0}\" is not an object with one member", key));
            }
            const auto& [kind, value] = entry.GetMembers().front();
            if (kind == textKind && value.IsString()) {
                // The kind and the JSON type must agree, and an integer must fit 32 bits: {"int":
                // 3000000000} falls through to the Error, which condemns the whole file.
                values[key] = value.GetString();
            } else if (kind == integerKind && value.IsInteger() && value.GetInteger() >= INT32_MIN &&
                       value.GetInteger() <= INT32_MAX) {
                values[key] = static_cast<int>(value.GetInteger());
            } else if (kind == floatKind) {
                values[key] = FloatFromJson(value);
            } else {
                throw Error(Format("\"{0}\" holds no text, whole number or float that fits", key));
            }
        }
        // `changed` is still false, so freshly loaded values cause no write.
        return;
    } catch (const std::exception& damage) {
        reason = damage.what();
    }
    // Entries read before the damage was met are dropped, so the game starts with no settings
    // rather than with part of them.
    values.clear();
    const std::filesystem::path aside = SetAsideName(file);
    std::filesystem::rename(file, aside, error);
    if (error) {
        Log::Error(
            "The stored settings in {0} are damaged ({1}) and cannot be set aside ({2}); move the file away "
            "by hand, or the next write replaces it.",
            file.string(), reason, error.message());
        // The file stays where it is and the map is empty; `changed` is still false, so the file
        // is left alone until a setting changes and Save runs.
        return;
    }
    Log::Warning(
        "The stored settings in {0} were damaged ({1}); they were set aside as {2}, and the game starts "
        "with empty settings.",
        file.string(), reason, aside.filename().string());
}

std::string StoredSettings::GetString(std::string_view key, std::string_view fallback) const {
    const auto found = values.find(key);
    // get_if gives null for a value of another kind, so a wrong kind and a missing key both end at
    // the fallback.
    const std::string* value = found == values.end() ? nullptr : std::get_if<std::string>(&found->second);
    return value != nullptr ? *value : std::string(fallback);
}

int StoredSettings::GetInt(std::string_view key, int fallback) const {
    const auto found = values.find(key);
    const int* value = found == values.end() ? nullptr : std::get_if<int>(&found->second);
    return value != nullptr ? *value : fallback;
}

float StoredSettings::GetFloat(std::string_view key, float fallback) const {
    const auto found = values.find(key);
    const float* value = found == values.end() ? nullptr : std::get_if<float>(&found->second);
    return value != nullptr ? *value : fallback;
}

void StoredSettings::SetString(std::string_view key, std::string value) {
    Set(key, std::move(value));
}

void StoredSettings::SetInt(std::string_view key, int value) {
    Set(key, value);
}

void StoredSettings::SetFloat(std::string_view key, float value) {
    Set(key, value);
}

// The setters all come through here. The texts are checked before the map is touched, so a call
// that throws leaves the settings and `changed` as they were.
void StoredSettings::Set(std::string_view key, Value value) {
    const std::string* text = std::get_if<std::string>(&value);
    if (!IsUtf8(key) || (text != nullptr && !IsUtf8(*text))) {
        throw Error(Format("Stored settings keep UTF-8 texts only: convert the key or the value of \"{0}\".", key));
    }
    // The map's transparent comparison finds a string_view directly; a string is built for the key
    // only when it is inserted.
    const auto found = values.find(key);
    if (found == values.end()) {
        values.emplace(std::string(key), std::move(value));
        changed = true;
    } else if (!SameValue(found->second, value)) {
        found->second = std::move(value);
        changed = true;
    }
}

bool StoredSettings::HasKey(std::string_view key) const {
    return values.contains(key);
}

void StoredSettings::DeleteKey(std::string_view key) {
    if (const auto found = values.find(key); found != values.end()) {
        values.erase(found);
        changed = true;
    }
}

void StoredSettings::DeleteAll() {
    // An earlier change must survive: after DeleteKey has removed the last key the map is empty,
    // yet the file still holds that key and has to be written.
    changed = changed || !values.empty();
    values.clear();
}

void StoredSettings::Save() {
    if (!changed) {
        return;
    }
    // The file is built anew from the map, so deleted keys vanish from it by being left out.
    Json json = Json::Object();
    for (const auto& [key, value] : values) {
        Json entry = Json::Object();
        if (const std::string* text = std::get_if<std::string>(&value)) {
            entry.Set(textKind, *text);
        } else if (const int* integer = std::get_if<int>(&value)) {
            entry.Set(integerKind, *integer);
        } else {
            entry.Set(floatKind, FloatToJson(std::get<float>(value)));
        }
        json.Set(key, std::move(entry));
    }
    try {
        // The game is the file's only writer: a temporary file of a fixed name is taken over by the next write when
        // the process ended in the middle of one.
        std::filesystem::path temporary = file;
        temporary += ".tmp";
        WriteFile(file, ToJsonText(json, 2) + "\n", {.temporary = temporary});
        // Reached only when WriteFile did not throw. After a failure the flag stays up, and the
        // next Save tries again with the values of that time.
        changed = false;
    } catch (const std::exception& failure) {
        Log::Error("The stored settings could not be written: {0}", failure.what());
    }
}

}  // namespace Engine
