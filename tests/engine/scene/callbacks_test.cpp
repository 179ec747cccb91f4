/*
 * Pins down the order in which a component's callbacks run as objects are created, shown, cloned
 * and destroyed. Recorders write what they hear into one shared journal, and the tests run frames
 * and compare the journal with an expected list. Templates add no entries of their own:
 * Instantiate makes the live copy whose callbacks are read. The last two tests cover which fields
 * a clone receives and which types are left out of a frame phase.
 */
#include <gtest/gtest.h>

#include "engine/scene/component.h"
#include "support/test_world.h"

namespace Engine {
namespace {

// Shared by all recorders and by all tests in the process, so SetUp empties it before each one.
std::vector<std::string> journal;

/// Writes each callback it hears into the journal, under its name.
class Recorder : public Component {
public:
    // Cloning copies the fields listed here. The label and the flags are set on a template and act
    // in its clone, so a flag left out would keep its default there.
    static void Describe(TypeBuilder<Recorder>& type) {
        type.Field("label", &Recorder::label)
            .Field("hideOnCreation", &Recorder::hideOnCreation)
            .Field("destroyOnCreation", &Recorder::destroyOnCreation)
            .Field("disableOnCreation", &Recorder::disableOnCreation);
    }

    std::string label = "recorder";
    bool hideOnCreation = false;
    bool destroyOnCreation = false;
    bool disableOnCreation = false;

protected:
    void Created() override {
        Note("created");
        if (hideOnCreation) {
            GetObject().SetActive(false);
        }
        if (destroyOnCreation) {
            Engine::Destroy(GetObject());
        }
        if (disableOnCreation) {
            SetEnabled(false);
        }
    }
    void Enabled() override { Note("enabled"); }
    void Start() override { Note("start"); }
    void Update() override { Note("update"); }
    void Disabled() override { Note("disabled"); }
    void Destroyed() override { Note("destroyed"); }

private:
    void Note(std::string_view what) { journal.push_back(label + " " + std::string(what)); }
};

/// A component that overrides no per-frame callback.
class Quiet final : public Component {};

class CallbacksTest : public ::testing::Test {
protected:
    void SetUp() override { journal.clear(); }

    Recorder& Add(Object& object, std::string label) {
        Recorder& recorder = object.AddComponent<Recorder>();
        // The label is set after the component is in place, so a callback that ran inside
        // AddComponent would be noted as "recorder". The tests that read the journal add to
        // templates or to inactive objects, where nothing has run yet.
        recorder.label = std::move(label);
        return recorder;
    }

    Testing::TestWorld app;
};

TEST_F(CallbacksTest, AnObjectThatHidesItselfOnCreationStartsWhenFirstShown) {
    Object& object = *app.world.CreateTemplateObject("Shy").release();
    // The release above gave up ownership; this takes it back, so the template is deleted at the
    // end of the test.
    const std::unique_ptr<Object> prototype(&object);
    Recorder& hider = Add(object, "a");
    hider.hideOnCreation = true;
    Add(object, "b");

    Object& instance = Instantiate(object);
    // Hiding in a's creation does not spare b its own, but neither of them is enabled.
    EXPECT_EQ(journal, (std::vector<std::string>{"a created", "b created"}));
    app.Frames(2);
    EXPECT_EQ(journal.size(), 2U);

    journal.clear();
    instance.SetActive(true);
    EXPECT_EQ(journal, (std::vector<std::string>{"a enabled", "b enabled"}));
    app.Frames();
    EXPECT_EQ(journal,
              (std::vector<std::string>{"a enabled", "b enabled", "a start", "b start", "a update", "b update"}));

    journal.clear();
    // The second call must add no callbacks. The object still gets the frame's update, and both
    // components are disabled before either is destroyed.
    Destroy(instance);
    Destroy(instance);
    app.Frames();
    EXPECT_EQ(journal, (std::vector<std::string>{"a update", "b update", "a disabled", "b disabled", "a destroyed",
                                                 "b destroyed"}));
}

TEST_F(CallbacksTest, ParentsComeBeforeChildrenAndCreationBeforeAnyStart) {
    Object& parent = *app.world.CreateTemplateObject("Parent").release();
    const std::unique_ptr<Object> prototype(&parent);
    Add(parent, "parent");
    Add(app.world.CreateObject("Child", &parent), "child");

    Instantiate(parent);
    app.Frames();
    // Creation and enabling go object by object, parent first, while the starts wait for the whole
    // tree and come before the first update.
    EXPECT_EQ(journal, (std::vector<std::string>{"parent created", "parent enabled", "child created", "child enabled",
                                                 "parent start", "child start", "parent update", "child update"}));
}

TEST_F(CallbacksTest, AnInactiveObjectGetsNoFrameCallbacksButIsCreatedWhenFirstActive) {
    Object& object = CreateObject("Sleeper");
    object.SetActive(false);
    Add(object, "a");
    app.Frames(2);
    EXPECT_TRUE(journal.empty());
    object.SetActive(true);
    app.Frames();
    EXPECT_EQ(journal, (std::vector<std::string>{"a created", "a enabled", "a start", "a update"}));
}

TEST_F(CallbacksTest, AnObjectDestroyedInItsCreationStillCreatesTheRestAndNeverStarts) {
    Object& object = *app.world.CreateTemplateObject("Doomed").release();
    const std::unique_ptr<Object> prototype(&object);
    Add(object, "a").destroyOnCreation = true;
    Add(object, "b");
    const Ref<Object> instance(Instantiate(object));
    app.Frames();
    EXPECT_FALSE(instance);
    // Destruction waits for the frame: both components are still created and enabled, then taken
    // down without a start.
    EXPECT_EQ(journal, (std::vector<std::string>{"a created", "b created", "a enabled", "b enabled", "a disabled",
                                                 "b disabled", "a destroyed", "b destroyed"}));
}

TEST_F(CallbacksTest, AComponentThatDisablesItselfOnCreationIsNeitherEnabledNorDisabledUntilItIsEnabled) {
    Object& object = *app.world.CreateTemplateObject("Reluctant").release();
    const std::unique_ptr<Object> prototype(&object);
    Add(object, "a").disableOnCreation = true;
    Add(object, "b");
    // GetComponent gives the first recorder added, which is a.
    Recorder& reluctant = *Instantiate(object).GetComponent<Recorder>();
    app.Frames();
    EXPECT_EQ(journal, (std::vector<std::string>{"a created", "b created", "b enabled", "b start", "b update"}));

    journal.clear();
    reluctant.SetEnabled(true);
    EXPECT_EQ(journal, std::vector<std::string>{"a enabled"});
}

TEST_F(CallbacksTest, ClonesCopyDescribedFieldsAndRemapReferencesInsideTheTree) {
    struct Pointer final : public Component {
        static void Describe(TypeBuilder<Pointer>& type) {
            type.Field("inside", &Pointer::inside).Field("outside", &Pointer::outside);
        }
        Ref<Recorder> inside;
        Ref<Object> outside;
        int runtimeOnly = 0;
    };
    Object& outside = CreateObject("Outside");
    Object& original = CreateObject("Original");
    Recorder& recorder = Add(app.world.CreateObject("Child", &original), "original child");
    Pointer& pointer = original.AddComponent<Pointer>();
    pointer.inside = recorder;
    pointer.outside = outside;
    // Describe does not list this field, so the clone must show the initial 0 and not 7.
    pointer.runtimeOnly = 7;

    Object& copy = Instantiate(original, {.position = Vector3(1.0F, 2.0F, 3.0F)});
    const auto& copied = *copy.GetComponent<Pointer>();
    // The copy must point at its own child, since the target lies inside the cloned tree;
    // `outside` refers to an object beyond the tree and keeps its target.
    EXPECT_EQ(copied.inside.Get(), copy.GetChild(0).GetComponent<Recorder>());
    EXPECT_EQ(copied.inside->label, "original child");
    EXPECT_EQ(copied.outside.Get(), &outside);
    EXPECT_EQ(copied.runtimeOnly, 0);
    EXPECT_EQ(copy.GetTransform().GetPosition(), Vector3(1.0F, 2.0F, 3.0F));
}

TEST_F(CallbacksTest, ComponentsWithoutAnUpdateLeaveTheFrameLists) {
    Object& object = CreateObject("Quiet");
    object.AddComponent<Quiet>();
    app.Frames(2);
    // The question goes to the type and not to an object: no Recorder is made in this test.
    EXPECT_TRUE(TypeOf<Quiet>().SkipsPhase(1));
    EXPECT_FALSE(TypeOf<Recorder>().SkipsPhase(1));
}

}  // namespace
}  // namespace Engine
