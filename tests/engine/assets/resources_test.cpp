/*
 * Tests loading by path through the static Resources functions, which work on the fixture's
 * content without being given it. An absent path gives a null or empty result, a fault inside a
 * file throws a DataError that names file and field, and a refused path throws a plain Error. What
 * has been read once is shared, which shows in equal pointers and in an unchanged parse count.
 */
#include "engine/assets/resources.h"

#include <gtest/gtest.h>

#include "content_fixture.h"

namespace Engine::Testing {
namespace {

using Loading = ContentTest;

TEST_F(Loading, SettingsAssetsAndTextsAreReadOnceAndShared) {
    Write("Settings/Cache.json", R"({"type": "CacheSettings", "enabled": true, "size": 4})");
    // Common refers to the cache by path and Boss contains one in place. Only the first can share
    // its pointer with a direct load.
    Write("Settings/Loot/Common.json", R"({"type": "LootSettings", "cache": "Settings/Cache"})");
    Write("Settings/Loot/Boss.json", R"({"type": "LootSettings", "cache": {"type": "CacheSettings", "size": 8}})");
    Write("Settings/Imp.json", R"({"name": "Imp"})");
    Write("Texts/Credits.txt", "Made by hand.\n");
    Write("Texts/Defaults.json", R"({"Coin": 0})");

    const std::shared_ptr<const CacheSettings> cache = Resources::Load<CacheSettings>("Settings/Cache");
    ASSERT_TRUE(cache);
    EXPECT_TRUE(cache->enabled);
    EXPECT_EQ(cache->GetPath(), "Settings/Cache");
    EXPECT_EQ(cache->GetType(), &TypeOf<CacheSettings>());
    EXPECT_EQ(Resources::Load<CacheSettings>("Settings/Absent"), nullptr);
    // An asset of another type is an error, while the absent one above is merely null.
    EXPECT_THROW(Resources::Load<LootSettings>("Settings/Cache"), Error);
    // The first 24 characters are exactly the file and the field, which leaves the wording of the
    // reason open.
    EXPECT_EQ(Fault([] { Resources::Load<CacheSettings>("Settings/Imp"); }).substr(0, 24), "Settings/Imp.json | type");
    Write("Loops/Ring.json", R"({"type": "LootSettings", "cache": "Loops/Ring"})");
    EXPECT_EQ(Fault([] { Resources::Load<LootSettings>("Loops/Ring"); }),
              "Loops/Ring.json | cache | \"Loops/Ring\" refers to itself: Loops/Ring refers to Loops/Ring; "
              "settings assets cannot refer to each other in a circle.");

    // The folder also holds a CacheSettings and a file without a type, and both are passed over.
    // Subfolders are searched and results come in path order, so Boss precedes Common.
    const std::vector<std::shared_ptr<const LootSettings>> loot = Resources::LoadAll<LootSettings>("Settings");
    ASSERT_EQ(loot.size(), 2U);
    EXPECT_EQ(loot[0]->GetPath(), "Settings/Loot/Boss");
    EXPECT_EQ(loot[0]->cache->size, 8);
    EXPECT_EQ(loot[1]->cache, cache);
    // The cache written inside Boss.json is not a file of its own and does not count.
    EXPECT_EQ(Resources::LoadAll<CacheSettings>("Settings").size(), 1U);
    EXPECT_TRUE(Resources::LoadAll<CacheSettings>("Nowhere").empty());

    EXPECT_EQ(Resources::LoadText("Texts/Credits"), "Made by hand.\n");
    EXPECT_EQ(Resources::LoadText("Texts/Defaults"), R"({"Coin": 0})");
    // The extension may be given or left out, for .txt as for .json.
    EXPECT_EQ(Resources::LoadText("Texts/Credits.txt"), "Made by hand.\n");
    EXPECT_EQ(Resources::LoadText("Texts/Absent"), std::nullopt);
    EXPECT_FALSE(Resources::LoadTemplate("Enemies/Absent"));

    const std::int64_t parsed = content.CountFilesParsed();
    Resources::LoadAll<LootSettings>("Settings");
    Resources::Load<CacheSettings>("Settings/Cache");
    // Neither a whole folder nor a single asset is parsed again.
    EXPECT_EQ(content.CountFilesParsed(), parsed);
}

TEST_F(Loading, PathsThatLeaveTheContentFolderAreRefused) {
    const std::filesystem::path outside = MakeFolder();
    WriteFile(outside / "Imp.json", R"({"name": "Outsider"})");
    std::filesystem::create_directory_symlink(outside, folder / "Escape");
    std::filesystem::create_directories(folder / "Props");
    std::filesystem::create_symlink(outside / "Imp.json", folder / "Props" / "Link.json");
    Write("Props/Crate.json", R"({"name": "Crate"})");
    Write("Bad/Climb.json", R"({"children": [{"extends": "../Imp"}]})");

    using namespace std::string_literals;
    // The s suffix keeps the whole string with its null character, where a plain literal would end
    // there. Links, doubled slashes and backslashes are refused as well as paths that climb out.
    for (const std::string& path : {"../Imp"s, "/etc/passwd"s, "Props/../../Imp"s, "Props/\0Crate"s, "Escape/Imp"s,
                                    "Props/Link"s, "Props//Crate"s, "Props\\Crate"s, ""s}) {
        // The message writes the null character as visible text, so the expected form differs from
        // the path itself.
        const std::string shown = path.find('\0') != std::string::npos ? "Props/\\x00Crate" : path;
        for (const auto& load : std::initializer_list<std::function<void()>>{
                 [&] { Resources::LoadTemplate(path); }, [&] { Resources::LoadText(path); },
                 [&] { Resources::Load<CacheSettings>(path); }}) {
            try {
                load();
                ADD_FAILURE() << shown << " was not refused";
            } catch (const DataError& error) {
                // A path passed in by the caller has no file at fault, so a DataError is wrong
                // here. This handler stands before the one for Error, which would otherwise take
                // it.
                ADD_FAILURE() << error.what();
            } catch (const Error& error) {
                EXPECT_NE(std::string(error.what()).find("\"" + shown + "\" is refused"), std::string::npos)
                    << error.what();
            }
        }
    }
    EXPECT_TRUE(Resources::LoadTemplate("Props/Crate"));
    // The same refusal inside a file does become a DataError, since there is now a file and a
    // field to name.
    EXPECT_EQ(Fault([] { Resources::LoadTemplate("Bad/Climb"); }),
              "Bad/Climb.json | children[0].extends | The content path \"../Imp\" is refused: \"..\" leaves the "
              "content folder.");
    std::filesystem::remove_all(outside);
}

}  // namespace
}  // namespace Engine::Testing
