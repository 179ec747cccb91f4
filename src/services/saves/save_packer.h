#pragma once

#include <string>
#include <string_view>

#include "engine/core/json.h"
#include "engine/scene/type_builder.h"

namespace Kestrova::Vortane::Services {

/// The password and salt that the save's key is derived from, in hexadecimal. A file reads only with the values
/// that it was written with. They are never logged, and no message about them shows them.
class SaveKeySettings final : public Engine::Asset {
public:
    static constexpr std::string_view path = "Settings/SaveKeySettings";

    static void Describe(Engine::TypeBuilder<SaveKeySettings>& type) {
        type.Field("keyData", &SaveKeySettings::keyData).Field("sgs", &SaveKeySettings::sgs);
    }

    /// 32 bytes.
    std::string keyData = "a3f17c0e9b52d6481e7f0c3a95b2d74e60c8f1a2e7394b5d0f6a8c3e1b9d7250";
    /// 8 bytes.
    std::string sgs = "5e0a7d13c2f9b846";
};

/// Turns a save's JSON document into the bytes of the file and back.
class ISavePacker {
public:
    virtual ~ISavePacker() = default;
    /// Throws when the bytes are neither the encrypted document nor its text.
    virtual Engine::Json Unpack(std::string_view bytes) const = 0;
    virtual std::string Pack(const Engine::Json& document) const = 0;
};

/// The file: a random initialisation vector, then the document's BSON under AES-128 in CBC mode with PKCS#7 padding,
/// keyed by PBKDF2 with HMAC-SHA1 over 1000 iterations. It also reads the document as UTF-16 little-endian JSON text.
/// Safe to use from several threads: its only state is the key, fixed when it is made.
class SavePacker final : public ISavePacker {
public:
    /// Bytes of the derived key: AES-128.
    static constexpr std::size_t encKeySize = 128 / 8;

    /// Throws Engine::DataError, naming the settings and the field but not its value, for a password that is not 32
    /// bytes or a salt that is not 8, in hexadecimal.
    explicit SavePacker(const SaveKeySettings& settings);

    Engine::Json Unpack(std::string_view bytes) const override;
    std::string Pack(const Engine::Json& document) const override;

private:
    std::string key;
};

}  // namespace Kestrova::Vortane::Services
