/*
 * Loads attack setups from JSON files in a temporary folder and checks that they produce the
 * intended attacks, or fail with an error naming the file and field. A small component carries the
 * setup, so the tests go through the same path as any template: the file names the component, its
 * described field is filled in, and creators are resolved by path or built in place.
 */
#include "engine/assets/content.h"

#include <gtest/gtest.h>

#include "engine/assets/resources.h"
#include "engine/core/files.h"
#include "engine/scene/layers.h"
#include "engine/scene/type_registry.h"
#include "support/temporary_folder.h"
#include "support/test_world.h"
#include "toolkit/damage/attack.h"
#include "toolkit/damage/damage_types.h"

namespace Kestrova::Vortane::Toolkit {
namespace {

/// Holds what a weapon deals, as its designers set it.
class Striker final : public Engine::Component {
public:
    // The name given here is the JSON key, so the files below must spell it "directHit".
    static void Describe(Engine::TypeBuilder<Striker>& type) { type.Field("directHit", &Striker::directHit); }

    AttackSetup directHit;
};

class DamageContent : public ::testing::Test {
protected:
    // All members, `content` included, are already built when this body runs; the types and the
    // shared creator file only need to be in place before a test loads its first template.
    DamageContent() {
        AddDamageTypes(types);
        types.Add<Striker>();
        // Sets the tick damage alone, so the duration of the burn keeps its default.
        Engine::WriteFile(folder / "Settings/ModifierCreators/Burning.json",
                          R"({"type": "BurningModifierCreator", "tickDamage": 8})");
    }

    const Engine::Testing::TemporaryFolder folder;
    Engine::TypeRegistry types;
    const Engine::Layers layers{{"Default"}};
    Engine::Testing::TestWorld app;
    const Engine::Content content{folder.Get(), types};
};

TEST_F(DamageContent, ASetupNamesItsKindsAndItsCreatorsByPathOrInline) {
    // The first creator is a path relative to the content folder, written without ".json"; the
    // second is an object built in place with its defaults.
    Engine::WriteFile(folder / "Weapons/Torch.json", R"({"name": "Torch", "components": [{"type": "Striker",
        "directHit": {"initialDamage": 12, "initialAttackModifiers": ["Burning", "Pushing"],
                      "attackModifiers": ["Settings/ModifierCreators/Burning", {"type": "ElectricModifierCreator"}]}}]})");
    const Striker& torch = Engine::Resources::LoadTemplate<Striker>("Weapons/Torch").Get();
    const Attack attack = torch.directHit.CreateAttack({}, {});
    EXPECT_EQ(attack.initialAttack->damage, 12);
    EXPECT_EQ(attack.initialAttack->types, (std::vector{AttackModifierType::Burning, AttackModifierType::Pushing}));
    ASSERT_EQ(attack.GetModifiers().size(), 2U);
    const auto& burning = dynamic_cast<const BurningAttack&>(*attack.GetModifiers()[0].modifier);
    // The 8 comes from the shared file, while the 5 seconds below are the creator's own default.
    EXPECT_EQ(burning.GetTick(), (AttackTick{8, AttackModifierType::Burning}));
    EXPECT_EQ(burning.GetOverallDuration(), 5.0F);
    const auto& shock = dynamic_cast<const ElectricAttack&>(*attack.GetModifiers()[1].modifier);
    EXPECT_EQ(shock.GetOverallDuration(), 2.0F);
}

TEST_F(DamageContent, AnUnknownKindOrAnotherAssetIsAFaultOfTheFileAndField) {
    struct Case {
        const char* setup;
        const char* field;
    };
    for (const Case c : {Case{R"({"initialAttackModifiers": ["Burnt"]})", "initialAttackModifiers"},
                         Case{R"({"attackModifiers": [{"type": "Striker"}]})", "attackModifiers"}}) {
        SCOPED_TRACE(c.setup);
        // Both cases write to the same path. The second error names its own field, so a failed
        // load is not remembered for the next one.
        Engine::WriteFile(
            folder / "Weapons/Broken.json",
            std::string(R"({"name": "Broken", "components": [{"type": "Striker", "directHit": )") + c.setup + "}]}");
        try {
            (void)Engine::Resources::LoadTemplate<Striker>("Weapons/Broken");
            ADD_FAILURE() << "The file loaded.";
        } catch (const Engine::DataError& error) {
            EXPECT_EQ(error.GetFile(), "Weapons/Broken.json");
            // Looks for the name anywhere in the field, which may hold a longer path to the faulty
            // value.
            EXPECT_NE(error.GetField().find(c.field), std::string::npos) << error.GetField();
        }
    }
}

}  // namespace
}  // namespace Kestrova::Vortane::Toolkit
