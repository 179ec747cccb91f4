/*
 * Writes small JSON files through the fixture, loads them as templates and checks both the
 * prototype that loading builds and the objects cloned from it. An entry that extends another is
 * merged over its base first, then "#id" references are bound inside the result, and Instantiate
 * binds them again inside the clone. Files have to be written before the load that reads them.
 * Faulty content is checked by the text of the error, which runs "file | field | message".
 */
#include <gtest/gtest.h>

#include "content_fixture.h"
#include "engine/assets/resources.h"
#include "support/log_capture.h"

namespace Engine::Testing {
namespace {

// The constructor runs anew for each test, so a test may overwrite one of these files without
// touching the others' content.
class Templates : public ContentTest {
protected:
    Templates() {
        // The pin refers to an id of this same file, so wherever the barrel is nested the
        // reference must follow that copy's own lid.
        Write("Props/Barrel.json", R"({"name": "Barrel", "components": [{"type": "Hinge", "pin": "#lid"}],
            "children": [{"name": "Lid", "id": "lid", "position": [0, 1, 0]}]})");
        // sinkDelay is left out here on purpose of the merge: a field that no file sets keeps its
        // default, which the first test reads back as 2.
        Write("Enemies/ImpBase.json", R"({"name": "ImpBase", "layer": 2,
            "components": [{"type": "Coffer", "id": "coffer", "spawner": "#spawner", "label": "base"}],
            "children": [{"name": "Spawner", "id": "spawner", "components": [{"type": "CoinSpawner", "coins": 3}]}]})");
        // The file gives no name and changes only some fields of the Coffer. "#barrel/lid" goes
        // through two files: "barrel" is the id given to the nested child here, and "lid" is an id
        // inside Props/Barrel.
        Write("Enemies/Imp.json", R"({"extends": "Enemies/ImpBase", "id": "root", "active": false, "layer": "Enemy",
            "position": [0, 0, 5], "rotation": [0, 90, 0], "scale": 1.5,
            "components": [{"type": "Coffer", "sinkDelay": 4.5, "lid": "#barrel/lid"}, {"type": "CoinSpawner"}],
            "children": [{"name": "Spawner", "components": [{"type": "CoinSpawner", "coins": 5}]},
                         {"extends": "Props/Barrel", "id": "barrel", "position": [1, 0, 0]}]})");
    }
};

TEST_F(Templates, ExtendingOverridesFieldByFieldAndInstancesRemapTheirReferences) {
    const Template<Coffer> imp = Resources::LoadTemplate<Coffer>("Enemies/Imp");
    const Object& prototype = imp.GetRoot();
    // The base's name is not inherited: without a name of its own the root takes the last part of
    // its path.
    EXPECT_EQ(prototype.GetName(), "Imp");
    EXPECT_FALSE(prototype.IsActiveSelf());
    // A layer may be given by name or by number. "Enemy" is layer 3 and replaces the base's 2.
    EXPECT_EQ(prototype.GetLayer(), 3);
    EXPECT_EQ(prototype.GetTransform().GetLocalPosition(), Vector3(0.0F, 0.0F, 5.0F));
    EXPECT_NEAR(prototype.GetTransform().GetLocalEulerAngles().y, 90.0F, 1e-4F);
    // A single number scales all three axes. The component count below is 3 because the Transform
    // is counted along with the Coffer and the CoinSpawner.
    EXPECT_EQ(prototype.GetTransform().GetLocalScale(), Vector3(1.5F));
    // The Coffer entry overrides the inherited one; the CoinSpawner entry finds none on the root and is added.
    ASSERT_EQ(prototype.GetComponents().size(), 3U);
    EXPECT_EQ(imp->sinkDelay, 4.5F);
    // The overriding entry says nothing about the label, so the base's value shows through.
    EXPECT_EQ(imp->label, "base");
    // The Spawner entry merges into the inherited child of that name and only the barrel is
    // appended, which gives 2 children and not 3.
    ASSERT_EQ(prototype.GetChildCount(), 2U);
    EXPECT_EQ(prototype.FindChild("Spawner")->GetComponent<CoinSpawner>()->coins, 5);
    // This reference was written in the base file, yet it must lead to the derived prototype's own
    // spawner and not to the one in the base's prototype.
    EXPECT_EQ(imp->spawner.Get(), prototype.FindChild("Spawner")->GetComponent<CoinSpawner>());
    EXPECT_EQ(imp->lid.Get(), prototype.FindByPath("Barrel/Lid"));
    EXPECT_EQ(prototype.FindChild("Barrel")->GetTransform().GetLocalPosition(), Vector3(1.0F, 0.0F, 0.0F));
    // Merging must work on a copy. If it wrote into the base, this would read 4.5 and the layer
    // below 3.
    EXPECT_EQ(Resources::LoadTemplate<Coffer>("Enemies/ImpBase")->sinkDelay, 2.0F) << "the base is left alone";
    EXPECT_EQ(Resources::LoadTemplate<Coffer>("Enemies/ImpBase").GetRoot().GetLayer(), 2);

    Object& scene = CreateObject("Level");
    // Instantiate returns the clone's Coffer, the component the template is typed by. The checks
    // that follow look for its references inside the clone, since one that still led to the
    // prototype would let an instance change its template.
    Coffer& coffer = imp.Instantiate({.parent = &scene});
    Object& instance = coffer.GetObject();
    EXPECT_EQ(coffer.spawner.Get(), instance.FindChild("Spawner")->GetComponent<CoinSpawner>());
    EXPECT_EQ(coffer.lid.Get(), instance.FindByPath("Barrel/Lid"));
    // This reference has been carried over twice, from the barrel's file into the imp's prototype
    // and from there into the clone.
    EXPECT_EQ(instance.FindChild("Barrel")->GetComponent<Hinge>()->pin.Get(), instance.FindByPath("Barrel/Lid"));
    EXPECT_EQ(coffer.sinkDelay, 4.5F);
    // Index 0 is the Transform. The overridden Coffer keeps its inherited place ahead of the
    // CoinSpawner that the derived file added.
    EXPECT_EQ(&instance.GetComponents()[1]->GetType(), &TypeOf<Coffer>());
}

// An entry with an id overrides the component of that id or is added if there is none, while an
// entry without an id takes the first component of its type. Children are matched by name.
TEST_F(Templates, ComponentsOverrideByIdOrTypeAndChildrenByName) {
    Write("Props/Pair.json", R"({"components": [{"type": "CoinSpawner", "id": "left", "coins": 1},
        {"type": "CoinSpawner", "id": "right", "coins": 2}], "children": [{"name": "Top"}, {"name": "Bottom"}]})");
    // Traced over the base's 1 and 2: "right" becomes 20, the entry without an id turns the first
    // spawner, "left", into 10, and "third" matches nothing and is added with 30. The order of the
    // entries does not move the inherited components.
    Write("Props/Variant.json", R"({"extends": "Props/Pair", "id": "pair",
        "components": [{"type": "CoinSpawner", "id": "right", "coins": 20}, {"type": "CoinSpawner", "coins": 10},
                       {"type": "CoinSpawner", "id": "third", "coins": 30},
                       {"type": "Coffer", "spawner": "#pair/left", "lid": "#pair/right"}],
        "children": [{"name": "Bottom", "position": [0, -1, 0]}, {"name": "Side"}]})");
    const Object& variant = Resources::LoadTemplate("Props/Variant").GetRoot();
    std::vector<int> coins;
    for (const CoinSpawner* spawner : variant.GetComponents<CoinSpawner>()) {
        coins.push_back(spawner->coins);
    }
    EXPECT_EQ(coins, (std::vector<int>{10, 20, 30}));
    const Coffer& coffer = *variant.GetComponent<Coffer>();
    // "#pair/left" starts at the id given to the root in the derived file and ends at a component
    // id from the base, so inherited ids stay reachable.
    EXPECT_EQ(coffer.spawner->coins, 10);
    EXPECT_EQ(coffer.lid.Get(), &variant) << "a component's id gives its object to a reference to an object";
    // Top, Bottom and Side: the overridden Bottom stays at index 1 and the new Side goes to the
    // end.
    ASSERT_EQ(variant.GetChildCount(), 3U);
    EXPECT_EQ(variant.GetChild(1).GetTransform().GetLocalPosition(), Vector3(0.0F, -1.0F, 0.0F));
    EXPECT_EQ(variant.GetChild(2).GetName(), "Side");
}

// Covers fields whose text stands for something else: a layer name, a curve name, the path of a
// template, and settings given either in place or by the path of their file.
TEST_F(Templates, ValuesThatReferOutsideTheirFieldsReadFromData) {
    Write("Settings/Cache.json", R"({"type": "CacheSettings", "enabled": true, "size": 4})");
    Write("Ui/Launcher.json", R"({"components": [{"type": "Button", "mask": ["Enemy"], "curve": "linear",
        "missile": "Enemies/Imp", "settings": {"type": "CacheSettings", "size": 9}}],
        "children": [{"components": [{"type": "Button", "settings": "Settings/Cache"}]}]})");
    const Object& launcher = Resources::LoadTemplate("Ui/Launcher").GetRoot();
    const Button& inlineButton = *launcher.GetComponent<Button>();
    EXPECT_EQ(inlineButton.mask, LayerMask::Of(3));
    EXPECT_EQ(inlineButton.curve, Curve::Linear());
    EXPECT_EQ(inlineButton.missile.GetPath(), "Enemies/Imp");
    // The handle leads to the imp's Coffer, with the overrides of its file already applied.
    EXPECT_EQ(inlineButton.missile->sinkDelay, 4.5F);
    EXPECT_EQ(inlineButton.settings->size, 9);
    // Settings written in place belong to no file and so have no path, unlike the shared ones
    // below, which equal what loading that path gives.
    EXPECT_TRUE(inlineButton.settings->GetPath().empty());
    const Button& sharedButton = *launcher.GetChild(0).GetComponent<Button>();
    EXPECT_EQ(sharedButton.settings, Resources::Load<CacheSettings>("Settings/Cache"));
    EXPECT_TRUE(sharedButton.mask.IsEmpty());

    // A template may refer to itself through a field, as a missile that splits into copies of itself.
    Write("Missiles/Split.json",
          R"({"components": [{"type": "Coffer"}, {"type": "Button", "missile": "Missiles/Split"}]})");
    // Loading must end although the file names itself. A field only needs a handle to the
    // template, whereas extending itself is an error because the base would have to be complete
    // first.
    const Template<Coffer> split = Resources::LoadTemplate<Coffer>("Missiles/Split");
    const Button& splitter = *split.GetRoot().GetComponent<Button>();
    EXPECT_EQ(splitter.missile, split);
    // Cloning remaps references to objects but leaves a template handle alone, so the copy's
    // missile is still the template and not the copy.
    EXPECT_EQ(splitter.missile.Instantiate().GetObject().GetComponent<Button>()->missile, split);
}

// The data's calls are bound to the clone's objects and run in Invoke along with listeners added
// in code. A target may be the id of a component or of an object; "#chest" reaches the Coffer
// although a CoinSpawner without an Open comes first.
TEST_F(Templates, ListenerListsCallMethodsByNameOnTheInstance) {
    Write("Ui/Panel.json", R"({"components": [{"type": "Button", "onClick": [
            {"target": "#spawner", "method": "Drop", "argument": 3},
            {"target": "#coffer", "method": "Open"},
            {"target": "#chest", "method": "Open"},
            {"target": "#spawner", "method": "Drop", "argument": "lots"}]}],
        "children": [{"name": "Spawner", "id": "spawner", "components": [{"type": "CoinSpawner"}]},
                     {"name": "Chest", "id": "chest",
                      "components": [{"type": "CoinSpawner"}, {"type": "Coffer", "id": "coffer"}]}]})");
    const Template<Button> panel = Resources::LoadTemplate<Button>("Ui/Panel");
    Button& button = panel.Instantiate();
    int heard = 0;
    button.onClick.AddListener([&heard] { ++heard; });
    // The capture begins after loading and cloning, so the error about "lots" has to come from
    // Invoke. A wrong argument passes the load, while an unknown method is refused there.
    const LogCapture log;
    button.onClick.Invoke();

    Object& instance = button.GetObject();
    const CoinSpawner& spawner = *instance.FindChild("Spawner")->GetComponent<CoinSpawner>();
    // Only the call with 3 counts. The one with "lots" is logged and dropped, and the listener
    // added in code is still heard.
    EXPECT_EQ(spawner.dropped, 3);
    EXPECT_EQ(instance.FindChild("Chest")->GetComponent<Coffer>()->opened, 2);
    EXPECT_EQ(heard, 1);
    EXPECT_TRUE(log.Contains(Log::Level::Error, "The method Drop takes a int"));
    // The prototype's spawner stays at 0, which shows that the calls went to the clone.
    EXPECT_EQ(panel.GetRoot().FindChild("Spawner")->GetComponent<CoinSpawner>()->dropped, 0);

    // Calls whose target has been destroyed are skipped and the rest go on: the spawner gets
    // another 3. A frame is run in between, so this does not cover an Invoke directly after
    // Destroy.
    Destroy(*instance.FindChild("Chest"));
    app.Frames();
    button.onClick.Invoke();
    EXPECT_EQ(spawner.dropped, 6);
    EXPECT_EQ(heard, 2);
}

TEST_F(Templates, ValueListenerListsPassTheirValueToCallsWithoutAnArgumentOfTheirOwn) {
    Write("Ui/Counter.json", R"({"components": [{"type": "Button", "onCount": [
            {"target": "#spawner", "method": "Drop"},
            {"target": "#spawner", "method": "Drop", "argument": 100},
            {"target": "#coffer", "method": "Open"}]}],
        "children": [{"name": "Spawner", "id": "spawner", "components": [{"type": "CoinSpawner"}]},
                     {"name": "Chest", "components": [{"type": "Coffer", "id": "coffer"}]}]})");
    // The template handle is a temporary that is gone after this statement; the button must live
    // on without it.
    Button& button = Resources::LoadTemplate<Button>("Ui/Counter").Instantiate();
    std::vector<int> heard;
    button.onCount.AddListener([&heard](int value) { heard.push_back(value); });
    button.onCount.Invoke(7);
    // Removes the listener added in code only. The first Invoke drops 7 + 100 and the second 2 +
    // 100, 209 in all, and Open is called both times because it simply ignores the value.
    button.onCount.RemoveAllListeners();
    button.onCount.Invoke(2);

    const Object& instance = button.GetObject();
    EXPECT_EQ(instance.FindChild("Spawner")->GetComponent<CoinSpawner>()->dropped, 7 + 100 + 2 + 100);
    EXPECT_EQ(instance.FindChild("Chest")->GetComponent<Coffer>()->opened, 2) << "a method without a parameter";
    EXPECT_EQ(heard, std::vector<int>{7}) << "removing the listeners keeps the data's calls";
}

TEST_F(Templates, InstantiatingParsesNoJsonAndOutlivesItsHandle) {
    std::string children;
    for (int i = 1; i < 60; ++i) {
        const std::string number = std::to_string(i);
        // Each crate ends with a comma, so the list is valid JSON only because the barrel is put
        // after the last one.
        children +=
            R"({"name": "Crate)" + number + R"(", "components": [{"type": "CoinSpawner", "coins": )" + number + "}]},";
    }
    Write("Crowd.json", R"({"components": [{"type": "Coffer", "lid": "#last/lid"}], "children": [)" + children +
                            R"({"extends": "Props/Barrel", "id": "last"}]})");
    Template<Coffer> crowd = Resources::LoadTemplate<Coffer>("Crowd");
    const std::int64_t parsed = content.CountFilesParsed();
    // The crowd's own file and Props/Barrel. The fixture's other files are written but not parsed,
    // since nothing here refers to them.
    EXPECT_EQ(parsed, 2);
    // Counted after loading, so that objects held by the template itself stay out of the
    // difference.
    const std::int64_t before = Object::CountLive();
    Coffer& first = crowd.Instantiate();
    crowd.Instantiate({.position = Vector3(2.0F, 0.0F, 0.0F)});
    // Each clone has 62 objects: the root, 59 crates, the barrel and its lid.
    EXPECT_EQ(Object::CountLive() - before, 2 * 62);
    EXPECT_EQ(Resources::LoadTemplate("Crowd").GetAsset(), crowd.GetAsset());
    EXPECT_EQ(content.CountFilesParsed(), parsed);

    crowd = {};
    // Crates are numbered from 1, so the child at index 58 carries 59 coins.
    EXPECT_EQ(first.GetObject().GetChild(58).GetComponent<CoinSpawner>()->coins, 59);
    EXPECT_EQ(first.lid.Get(), first.GetObject().FindByPath("Barrel/Lid"));
}

// Each case loads one bad file and checks that the error names the file holding the fault, which
// need not be the one asked for, and the path of the field within it.
TEST_F(Templates, BadContentNamesTheFileAndTheField) {
    class Twin final : public Component {};
    types.Add<Twin>().Add<Testing::Hinge>();
    // The closing brace after the comma is the 16th character, which is the column reported. The
    // field part stays empty, as the text fails before there is any field.
    Write("Bad/Json.json", R"({"name": "Imp",})");
    Write("Bad/Type.json", R"({"components": [{"type": "Cofer"}]})");
    // Sound in itself; the error must name the base, where the misspelt type stands.
    Write("Bad/Derived.json", R"({"extends": "Bad/Type"})");
    Write("Bad/Field.json", R"({"components": [{"type": "Coffer", "sinkDelays": 1}]})");
    Write("Bad/Value.json", R"({"components": [{"type": "Coffer", "sinkDelay": "soon"}]})");
    Write("Bad/Dangling.json", R"({"id": "me", "components": [{"type": "Coffer", "spawner": "#nobody"}]})");
    Write("Bad/Member.json", R"({"colour": 1})");
    Write("Bad/Loop.json", R"({"extends": "Bad/Loop"})");
    // The loop runs through a child here. It is noticed when Inner asks for Outer again, so
    // Inner's file is the one blamed.
    Write("Bad/Outer.json", R"({"children": [{"extends": "Bad/Inner"}]})");
    Write("Bad/Inner.json", R"({"extends": "Bad/Outer"})");
    Write("Bad/Base.json", R"({"children": [{"name": "Lid", "extends": "Props/Nothing"}]})");
    Write("Bad/Id.json", R"({"id": "a", "children": [{"id": "a"}]})");
    Write("Bad/Method.json", R"({"id": "me", "components": [{"type": "Button",
        "onClick": [{"target": "#me", "method": "Explode"}]}]})");
    Write("Bad/Layer.json", R"({"layer": "Lava"})");
    Write("Bad/Missile.json", R"({"components": [{"type": "Button", "missile": "Props/Barrel"}]})");
    Write("Bad/Settings.json", R"({"components": [{"type": "Button", "settings": "Settings/Loot"}]})");
    // Written after the file that refers to it, which is fine because nothing is loaded before the
    // loop below.
    Write("Settings/Loot.json", R"({"type": "LootSettings"})");
    Write("Props/Barrel.json", R"({"name": "Barrel"})");
    struct Case {
        std::string_view path;
        // Compared as a prefix, so an entry may stop before the end of the message, as the one for
        // Bad/Derived does.
        std::string_view fault;
    };
    const Case cases[] = {
        {"Bad/Json", "Bad/Json.json |  | line 1, column 16"},
        {"Bad/Type", "Bad/Type.json | components[0].type | There is no type \"Cofer\"; did you mean Coffer?"},
        {"Bad/Derived", "Bad/Type.json | components[0].type | There is no type \"Cofer\""},
        {"Bad/Field",
         "Bad/Field.json | components[0].sinkDelays | Coffer has no field \"sinkDelays\"; it has enabled, spawner, "
         "lid, sinkDelay, label."},
        {"Bad/Value", "Bad/Value.json | components[0].sinkDelay | Expected a number, but found a text."},
        {"Bad/Dangling",
         "Bad/Dangling.json | components[0].spawner | Nothing in this file has the id \"nobody\"; its ids are me."},
        {"Bad/Member", "Bad/Member.json | colour | \"colour\" is not known here: use one of extends, name, id"},
        {"Bad/Loop", "Bad/Loop.json | extends | \"Bad/Loop\" extends itself: Bad/Loop extends Bad/Loop."},
        {"Bad/Outer",
         "Bad/Inner.json | extends | \"Bad/Outer\" extends itself: Bad/Outer extends Bad/Inner extends Bad/Outer."},
        {"Bad/Base", "Bad/Base.json | children[0].extends | There is no template \"Props/Nothing\""},
        {"Bad/Id", "Bad/Id.json | children[0].id | The id \"a\" is used twice"},
        {"Bad/Method",
         "Bad/Method.json | components[0].onClick[0].method | No component of \"Method\" has a method \"Explode\"; "
         "its components are Transform, Button."},
        {"Bad/Layer", "Bad/Layer.json | layer | There is no layer \"Lava\"; the layers are Default, Ground, Enemy."},
        {"Bad/Missile", "Bad/Missile.json | components[0].missile | The template \"Props/Barrel\" has no Coffer"},
        {"Bad/Settings",
         "Bad/Settings.json | components[0].settings | \"Settings/Loot\" is a LootSettings, not a CacheSettings."},
    };
    for (const Case& test : cases) {
        const std::string fault = Fault([&] { content.LoadTemplate(test.path); });
        EXPECT_TRUE(fault.starts_with(test.fault)) << fault;
        // A good template must still load after each failure; a loader left halfway through, for
        // example with an unfinished chain of extends, would show here.
        EXPECT_EQ(content.LoadTemplate("Props/Barrel")->GetRoot().GetName(), "Barrel");
    }

    // Two types of one short name must be told apart by their namespaces.
    struct Other {
        class Twin final : public Component {};
    };
    // Registering a second Twin is allowed; only a file that uses the short name is at fault.
    types.Add<Other::Twin>();
    Write("Bad/Twin.json", R"({"components": [{"type": "Twin"}]})");
    EXPECT_NE(Fault([&] { content.LoadTemplate("Bad/Twin"); })
                  .find("components[0].type | The type name \"Twin\" is "
                        "ambiguous"),
              std::string::npos);
}

}  // namespace
}  // namespace Engine::Testing
