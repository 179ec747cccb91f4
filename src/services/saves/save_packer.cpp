/*
 * Turns a save document into encrypted BSON and back, with one key derived at construction and
 * reused by Pack and Unpack. The settings carry the key material as hexadecimal text, which is
 * decoded and checked for length before derivation, so malformed settings throw from the
 * constructor. Unpack also accepts plain JSON text.
 */
#include "services/saves/save_packer.h"

#include <optional>

#include "engine/core/errors.h"
#include "engine/core/log.h"
#include "services/saves/bson_document.h"
#include "services/saves/encryption.h"

namespace Kestrova::Vortane::Services {
namespace {

std::optional<std::string> FromHex(std::string_view hex) {
    const auto digit = [](char c) -> int {
        if (c >= '0' && c <= '9') {
            return c - '0';
        }
        if (c >= 'a' && c <= 'f') {
            return c - 'a' + 10;
        }
        if (c >= 'A' && c <= 'F') {
            return c - 'A' + 10;
        }
        return -1;
    };
    if (hex.size() % 2 != 0) {
        return std::nullopt;
    }
    std::string bytes;
    // Two digits make a byte, the high one first: "1f" gives 1 * 16 + 15 = 31.
    for (std::size_t i = 0; i < hex.size(); i += 2) {
        const int high = digit(hex[i]);
        const int low = digit(hex[i + 1]);
        if (high < 0 || low < 0) {
            return std::nullopt;
        }
        bytes += static_cast<char>(high * 16 + low);
    }
    return bytes;
}

std::string Decode(const SaveKeySettings& settings, std::string_view field, std::string_view hex, std::size_t size) {
    std::optional<std::string> bytes = FromHex(hex);
    // An empty text decodes to no bytes and is caught by the size check.
    if (!bytes || bytes->size() != size) {
        // Settings without a path of their own are reported under the default one.
        const std::string file = settings.GetPath().empty() ? std::string(SaveKeySettings::path) : settings.GetPath();
        throw Engine::DataError(file, field,
                                Engine::Format("Give {0} bytes as {1} hexadecimal digits.", size, size * 2));
    }
    return *std::move(bytes);
}

}  // namespace

SavePacker::SavePacker(const SaveKeySettings& settings)
    : key(EncryptionHelper::GenerateKey(Decode(settings, "keyData", settings.keyData, 32),
                                        Decode(settings, "sgs", settings.sgs, 8), encKeySize)) {}

std::string SavePacker::Pack(const Engine::Json& document) const {
    return EncryptionHelper::Encrypt(key, ToBson(document));
}

Engine::Json SavePacker::Unpack(std::string_view bytes) const {
    try {
        // The encrypted form is tried first; an error from decryption or from the BSON parser
        // leads on to the text form below.
        return FromBson(EncryptionHelper::Decrypt(key, bytes));
    } catch (const Engine::Error&) {
        Engine::Log::Warning("Can not decrypt save. May be, raw data is a text string");
    }
    Engine::Json document = Engine::ParseJson(Engine::FromUtf16Le(bytes), "save");
    // Text may hold a JSON value of another kind, such as an array, while the BSON path gives an
    // object.
    if (!document.IsObject()) {
        throw Engine::DataError("save", "",
                                Engine::Format("Expected an object, but found {0}.", Engine::DescribeType(document)));
    }
    return document;
}

}  // namespace Kestrova::Vortane::Services
