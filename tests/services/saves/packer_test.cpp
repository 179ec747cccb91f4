/*
 * Holds the save packer and the BSON functions to outside measures: the openssl command derives
 * the key and does its own encrypting and decrypting, and the fixtures supply documents built byte
 * by byte. A packed save is a 16-byte vector followed by an AES-128-CBC body, so the first test
 * joins and cuts at offset 16. The other tests cover round trips, the fallback to UTF-16 text, key
 * settings that must be refused, and BSON that must end in an error.
 */
#include <gtest/gtest.h>

#include "engine/core/errors.h"
#include "engine/core/files.h"
#include "engine/core/text.h"
#include "save_fixtures.h"
#include "services/saves/bson_document.h"
#include "services/saves/encryption.h"
#include "services/saves/save_packer.h"
#include "support/log_capture.h"
#include "support/run_program.h"

namespace Kestrova::Vortane::Services {
namespace {

using Engine::Json;

std::filesystem::path FindProgram(std::string_view name) {
    for (const std::string& folder : Engine::Split(std::getenv("PATH") != nullptr ? std::getenv("PATH") : "", ':')) {
        if (std::filesystem::exists(std::filesystem::path(folder) / name)) {
            return std::filesystem::path(folder) / name;
        }
    }
    // An empty path tells the caller that no folder on PATH holds the program.
    return {};
}

std::string Hex(std::string_view bytes) {
    std::string hex;
    for (const char c : bytes) {
        // Where char is signed, a byte such as 0xFF would be negative and not print as ff, hence
        // the cast.
        hex += fmt::format("{:02x}", static_cast<unsigned char>(c));
    }
    return hex;
}

/// Runs the openssl command and gives what it wrote; fails the test when it fails.
std::string OpenSsl(const std::vector<std::string>& arguments) {
    const std::filesystem::path openssl = FindProgram("openssl");
    EXPECT_FALSE(openssl.empty()) << "openssl is not installed";
    const Engine::Testing::ProgramResult result = Engine::Testing::RunProgram(openssl, arguments);
    EXPECT_EQ(result.status, 0) << result.errors;
    return result.output;
}

TEST(SavePackers, ReadAFileThatTheOpensslCommandEncryptedAndWriteOneThatItDecrypts) {
    const SaveKeySettings settings;
    const std::string derived = Engine::Trim(
        OpenSsl({"kdf", "-keylen", "16", "-kdfopt", "digest:SHA1", "-kdfopt", "hexpass:" + settings.keyData, "-kdfopt",
                 "hexsalt:" + settings.sgs, "-kdfopt", "iter:1000", "PBKDF2"}));
    std::string key;
    for (const char c : derived) {
        // The kdf command prints pairs of digits joined by colons, while -K wants bare digits: 16
        // bytes come as 47 characters, of which 32 stay.
        key += c == ':' ? "" : std::string(1, static_cast<char>(std::tolower(c)));
    }
    ASSERT_EQ(key.size(), 32U);

    const Engine::Testing::TemporaryFolder folder;
    const std::string document = Testing::ProgressDocument();
    Engine::WriteFile(folder / "plain.bson", document);
    const std::string vector = "0123456789abcdef";
    OpenSsl({"enc", "-e", "-aes-128-cbc", "-K", key, "-iv", Hex(vector), "-in", folder / "plain.bson", "-out",
             folder / "body"});
    const SavePacker packer(settings);
    // The vector goes in front unencrypted, because Unpack needs it before it can decrypt the
    // body.
    const Json unpacked = packer.Unpack(vector + Engine::ReadFile(folder / "body"));
    using namespace std::chrono;
    EXPECT_EQ(unpacked["header"]["saveDate"].GetDate(),
              Engine::UtcTime(sys_days(2024y / May / 1)) + hours(12) + minutes(30) + milliseconds(250));
    EXPECT_EQ(unpacked["Progress"]["name"].GetString(), "cave");

    // The game's own file decrypts to the very same BSON bytes.
    const std::string packed = packer.Pack(unpacked);
    Engine::WriteFile(folder / "packed.body", packed.substr(16));
    OpenSsl({"enc", "-d", "-aes-128-cbc", "-K", key, "-iv", Hex(packed.substr(0, 16)), "-in", folder / "packed.body",
             "-out", folder / "packed.bson"});
    EXPECT_EQ(Hex(Engine::ReadFile(folder / "packed.bson")), Hex(document));
}

TEST(SavePackers, PackWithAFreshVectorEachTimeAndReadUtf16TextAfterAWarning) {
    const SavePacker packer{SaveKeySettings()};
    // 5000000000 does not fit in 32 bits, so the round trip also covers 64-bit integers, beside
    // null, a fraction and an empty list inside an object.
    Json document = Engine::ParseJson(R"({"b": [1, 2.5, "x", null, true, {"deep": []}], "a": 5000000000})", "t");
    document.Set("at", Json(Engine::UtcTime(std::chrono::milliseconds(1714566600250))));
    const std::string first = packer.Pack(document);
    const std::string second = packer.Pack(document);
    EXPECT_NE(first, second);
    EXPECT_EQ(first.size() % 16, 0U);
    // Capturing starts after both packs, so the empty log below speaks for Unpack alone.
    const Engine::Testing::LogCapture log;
    EXPECT_EQ(packer.Unpack(first), document);
    EXPECT_EQ(packer.Unpack(second), document);
    EXPECT_TRUE(log.GetLines().empty());

    EXPECT_EQ(packer.Unpack(Engine::ToUtf16Le(R"({"header": {"serializationVersion": 8}, "k": "é"})")),
              Engine::ParseJson(R"({"header": {"serializationVersion": 8}, "k": "é"})", "t"));
    EXPECT_EQ(log.GetTexts(Engine::Log::Level::Warning),
              std::vector<std::string>{"Can not decrypt save. May be, raw data is a text string"});
    // Text that parses is still refused when its root is a list, since a save has to be an object.
    EXPECT_THROW(packer.Unpack(Engine::ToUtf16Le("[1]")), Engine::DataError);
}

TEST(SavePackers, RefuseKeySettingsOfTheWrongSizeWithoutShowingThem) {
    SaveKeySettings settings;
    // Fourteen hex digits make seven bytes: valid hex, so only the check of the length can refuse
    // it.
    settings.sgs = "5e0a7d13c2f9b8";
    try {
        const SavePacker packer(settings);
        ADD_FAILURE();
    } catch (const Engine::DataError& error) {
        EXPECT_EQ(error.GetFile(), "Settings/SaveKeySettings");
        EXPECT_EQ(error.GetField(), "sgs");
        // The message may name the file and the field, but must not carry the value, which is key
        // material.
        EXPECT_EQ(std::string(error.what()).find(settings.sgs), std::string::npos);
    }
    SaveKeySettings notHex;
    // The length stays right here, so it is the digit itself that has to be refused.
    notHex.keyData.back() = 'g';
    EXPECT_THROW(SavePacker{notHex}, Engine::DataError);
}

TEST(BsonDocuments, RefuseWhatSavesNeverHold) {
    EXPECT_THROW((void)ToBson(Json(1)), Engine::Error);
    // BSON ends a name at its first zero byte, so this name would be read back as "a". The
    // explicit length 3 keeps the zero inside the string.
    EXPECT_THROW((void)ToBson(Json(Json::Members{{std::string("a\0b", 3), Json(1)}})), Engine::Error);
    const std::string document = Testing::ProgressDocument();
    EXPECT_EQ(FromBson(ToBson(FromBson(document))), FromBson(document));
    // In order: no bytes, a missing last byte, a byte too many, a string length far beyond its two
    // bytes, an element type that saves do not use, and text that is not UTF-8. The outer lengths
    // of the last three are right, so the fault lies in the element alone.
    const std::string cases[] = {
        "",
        document.substr(0, document.size() - 1),
        document + "x",
        Testing::Document(Testing::Element(0x02, "t", Testing::Int32(0x7FFFFFFF) + "ab")),
        Testing::Document(Testing::Element(0x07, "id", std::string(12, '\1'))),
        Testing::Document(Testing::Element(0x02, "t", Testing::Text("\xFF"))),
    };
    for (const std::string& bytes : cases) {
        EXPECT_THROW((void)FromBson(bytes), Engine::Error) << Hex(bytes);
    }
    // Each turn wraps the document in another and adds 8 bytes, so 1100 turns make a well-formed
    // document of 8805 bytes. Only its depth is wrong, and it must end in an error instead of
    // exhausting the stack.
    std::string deep = Testing::Document("");
    for (int i = 0; i < 1100; ++i) {
        deep = Testing::Document(Testing::Element(0x03, "d", deep));
    }
    EXPECT_THROW((void)FromBson(deep), Engine::Error);
}

}  // namespace
}  // namespace Kestrova::Vortane::Services
