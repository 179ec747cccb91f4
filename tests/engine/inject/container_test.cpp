/*
 * Follows a dependency injection container through its life: binding, starting, resolving, running
 * frames and disposing. Types name the members they want filled in a static Describe, and the
 * container fills them from its bindings, from extra arguments or from its parent. Small services
 * write to one shared journal, so a test can compare the exact order of creation, injection and
 * disposal. The fixture supplies a world for components and a fresh container, and child
 * containers are made from that one.
 */
#include "engine/inject/container.h"

#include <gtest/gtest.h>

#include "engine/inject/content_loader.h"
#include "engine/inject/lazy_injected.h"
#include "engine/scene/component.h"
#include "engine/scene/world.h"
#include "support/log_capture.h"
#include "support/test_world.h"

namespace Engine {
namespace {

// Shared by the tests and emptied in SetUp. A container can still write "freed" lines while a
// fixture is torn down, after the test has made its checks, and the next SetUp removes them.
std::vector<std::string> journal;

class ISounds {
public:
    virtual ~ISounds() = default;
    virtual std::string Name() const = 0;
};

class IHaptics {
public:
    virtual ~IHaptics() = default;
    virtual int Strength() const = 0;
};

/// Two interfaces, so that the contracts sit at different addresses of one instance.
class Sounds final : public ISounds, public IHaptics {
public:
    std::string Name() const override { return name; }
    int Strength() const override { return 3; }
    // Tests change the name to tell apart instances that arrive through an interface.
    std::string name = "sounds";
};

// Needs an ISounds and has no other purpose. Tests make one without a suitable binding to provoke
// errors that name who asked, or look it up to see how an unbound type is answered.
class Coffer {
public:
    static void Describe(TypeBuilder<Coffer>& type) { type.Inject(&Coffer::sounds); }
    Injected<ISounds> sounds;
};

/// Writes its lifecycle into the journal under its label.
template <int label>
class Service final : public IInitializable, public ITickable, public ILateTickable, public IDisposable {
public:
    // Each label gives a type of its own, so one template supplies as many separate bindings as a
    // test needs and the journal can tell them apart.
    Service() { Note("made"); }
    ~Service() override { Note("freed"); }
    void Initialize() override { Note("initialise"); }
    void Tick() override { Note("tick"); }
    void LateTick() override { Note("late"); }
    void Dispose() override {
        Note("dispose");
        // The entry is written before the throw, so the journal shows that Dispose was reached
        // even for the service that fails.
        if (label == failingLabel) {
            throw Error("dispose failed");
        }
    }
    static constexpr int failingLabel = 99;

private:
    static void Note(std::string_view what) { journal.push_back(Format("{0} {1}", what, label)); }
};

class ContainerTest : public ::testing::Test {
protected:
    void SetUp() override { journal.clear(); }

    // Members are destroyed in reverse order, so the container goes first and the world still
    // exists while the container releases what it made.
    Testing::TestWorld app;
    Container container;
};

TEST_F(ContainerTest, InitialisesInBindingOrderAfterTheEagerBindingsAreMade) {
    container.Bind<Service<1>>();
    container.Bind<Service<2>>().Eager();
    container.Bind<Service<3>>();
    journal.push_back("installed");
    // Binding makes nothing, so "installed" comes first. Start makes the eager service 2 and then
    // 1 and 3, and calls Initialize after that in binding order, so a service can count on the
    // others existing.
    container.Start();
    EXPECT_EQ(journal, (std::vector<std::string>{"installed", "made 2", "made 1", "made 3", "initialise 1",
                                                 "initialise 2", "initialise 3"}));

    journal.clear();
    container.Bind<Service<4>>();
    // The container must wait for the end of the whole statement, because Eager, WithId and
    // similar calls follow Bind and still change the binding.
    container.Bind<Service<5>>().Eager();
    EXPECT_EQ(journal, (std::vector<std::string>{"made 4", "initialise 4", "made 5", "initialise 5"}))
        << "after the start, a statement takes effect when it ends";
}

TEST_F(ContainerTest, RunsFrameContractsAndDisposesInReverseBindingOrderChildrenFirst) {
    const Testing::LogCapture log;
    container.Bind<Service<1>>();
    container.Bind<Service<Service<1>::failingLabel>>();
    container.Bind<Service<3>>();
    Container& child = container.MakeChild();
    child.Bind<Service<4>>();
    // The child is started on its own, and before its parent. Later the parent passes Tick,
    // LateTick and Dispose on to it.
    child.Start();
    container.Start();
    journal.clear();

    container.Tick();
    container.LateTick();
    EXPECT_EQ(journal, (std::vector<std::string>{"tick 1", "tick 99", "tick 3", "tick 4", "late 1", "late 99", "late 3",
                                                 "late 4"}));

    journal.clear();
    // The child is disposed and freed before its parent's services are touched. In the parent the
    // three Dispose calls come before the first service is freed, so a service can still reach the
    // others while it shuts down. The error thrown by service 99 is logged and does not stop
    // service 1 from being disposed.
    container.Dispose();
    EXPECT_EQ(journal, (std::vector<std::string>{"dispose 4", "freed 4", "dispose 3", "dispose 99", "dispose 1",
                                                 "freed 3", "freed 99", "freed 1"}));
    EXPECT_TRUE(log.Contains(Log::Level::Error, "dispose failed"));
    EXPECT_THROW(container.Resolve<Service<1>>(), Error);
    // A second Dispose must do nothing, although resolving from a disposed container is an error.
    container.Dispose();
}

TEST_F(ContainerTest, ALazyBindingThatIsNeverUsedIsNeitherMadeNorDisposed) {
    // This type has no Initialize or Tick. Being disposable alone gives Start no reason to make
    // it, unlike the services above, which are made without being asked for.
    class Plain final : public IDisposable {
    public:
        Plain() { journal.emplace_back("made"); }
        void Dispose() override { journal.emplace_back("dispose"); }
    };
    container.Bind<Plain>();
    container.Start();
    container.Dispose();
    EXPECT_TRUE(journal.empty());
}

TEST_F(ContainerTest, OneInstanceAnswersForItselfAndEachInterfaceItIsBoundTo) {
    container.Bind<Sounds, ISounds, IHaptics>();
    // A second binding of the same class makes its own instance. It is found by its id alone, so
    // resolving ISounds without an id still gives the first one and is not ambiguous.
    container.Bind<ISounds>().To<Sounds>().WithId("music");
    Sounds& sounds = container.Resolve<Sounds>();
    // The casts matter because the two interfaces lie at different addresses inside one object. A
    // container that stored one untyped pointer for the three contracts would hand out a wrong
    // address for at least one of them.
    EXPECT_EQ(&container.Resolve<ISounds>(), static_cast<ISounds*>(&sounds));
    EXPECT_EQ(&container.Resolve<IHaptics>(), static_cast<IHaptics*>(&sounds));
    EXPECT_EQ(container.Resolve<IHaptics>().Strength(), 3);

    ISounds& music = container.Resolve<ISounds>("music");
    EXPECT_NE(&music, static_cast<ISounds*>(&sounds));
    EXPECT_EQ(&container.Resolve<Container>(), &container);
    EXPECT_EQ(container.TryResolve<Coffer>(), nullptr);
}

TEST_F(ContainerTest, ErrorsNameTheTypeWhoAskedAndWhatToDo) {
    struct Case {
        std::string_view name;
        std::function<void(Container&)> fault;
        std::string message;
    };
    const Case cases[] = {
        {"missing", [](Container& c) { c.Instantiate<Coffer>(); },
         "Nothing is bound to ISounds, which Coffer needs: bind it in an installer."},
        {"missing by id", [](Container& c) { c.Resolve<ISounds>("music"); },
         "Nothing is bound to ISounds with id \"music\": bind it in an installer."},
        {"ambiguous",
         [](Container& c) {
             c.Bind<ISounds>().To<Sounds>();
             c.Bind<ISounds>().To<Sounds>();
             c.Instantiate<Coffer>();
         },
         "ISounds is bound 2 times, and Coffer needs one: give the bindings ids, or ask for all of them with "
         "ResolveAll."},
        {"no implementation", [](Container& c) { c.Bind<ISounds>(); },
         "The binding of ISounds names nothing that could answer for it: add To<T>(), or bind it from an "
         "instance, a method or content."},
    };
    for (const Case& test : cases) {
        // Each case gets its own container, or the two bindings of the ambiguous case would change
        // the cases after it.
        Container fresh;
        try {
            test.fault(fresh);
            ADD_FAILURE() << test.name << ": no error";
        } catch (const Error& error) {
            EXPECT_EQ(error.what(), test.message) << test.name;
        }
    }
}

class Chicken;
// Egg and Chicken need each other through injected members, which are filled after construction.
// That makes it possible to create both first and connect them later.
class Egg {
public:
    static void Describe(TypeBuilder<Egg>& type) { type.Inject(&Egg::chicken); }
    Injected<Chicken> chicken;
};
class Chicken {
public:
    static void Describe(TypeBuilder<Chicken>& type) { type.Inject(&Chicken::egg); }
    Injected<Egg> egg;
};

TEST_F(ContainerTest, SingletonsThatNeedEachOtherAreInjectedWithEachOther) {
    container.Bind<Chicken>();
    container.Bind<Egg>().Eager();
    container.Start();
    Egg& egg = container.Resolve<Egg>();
    // Going from the egg to its chicken and back must lead to the same egg, which shows that the
    // cycle was closed with the one instance and not with a second.
    EXPECT_EQ(egg.chicken->egg.Get(), &egg);

    Container loop;
    // Here the instance is needed before it exists, because the method asks for the very type it
    // is making. No order of steps can solve that, so the container must notice it and throw
    // instead of recursing without end.
    loop.Bind<Sounds>().FromMethod([](Container& self) {
        self.Resolve<Sounds>();
        return std::make_unique<Sounds>();
    });
    EXPECT_THROW(
        {
            try {
                loop.Resolve<Sounds>();
            } catch (const Error& error) {
                EXPECT_STREQ(error.what(),
                             "Sounds needs itself while it is being made: let one of the services in the cycle "
                             "reach the other through an injected member, or through LazyInjected.");
                // The inner block checks the message and throws the error again, so that
                // EXPECT_THROW can check its type.
                throw;
            }
        },
        Error);
}

struct Signal {
    int value = 0;
};
// Derives from Signal to show that an argument is matched by its exact type and not by its base.
struct Loud final : Signal {};

// Covers the kinds of member an argument can or cannot fill: the exact type, a base of it, an
// interface of it, and a lazy member.
class Command {
public:
    static void Describe(TypeBuilder<Command>& type) {
        type.Inject(&Command::signal).Inject(&Command::base).Inject(&Command::sounds).Inject(&Command::lazy);
    }
    Injected<Loud> signal;
    OptionalInjected<Signal> base;
    Injected<ISounds> sounds;
    LazyInjected<Loud> lazy;
};

TEST_F(ContainerTest, ExtraArgumentsFillMembersOfTheirExactTypeBeforeTheContainer) {
    Loud bound;
    container.Bind<Loud>().FromInstance(bound);
    container.Bind<ISounds>().To<Sounds>();
    Loud fired;
    fired.value = 7;
    Sounds other;
    other.name = "argument";

    // The Loud argument fills signal and lazy, ahead of the bound Loud. It does not fill base, and
    // since Signal is unbound and the member optional, that stays null. Nor does the Sounds
    // argument fill an ISounds member, so that one comes from the container and carries the
    // default name.
    const std::unique_ptr<Command> command = container.Instantiate<Command>(fired, other);
    EXPECT_EQ(command->signal.Get(), &fired);
    EXPECT_EQ(command->lazy.Get(), &fired) << "a lazy member takes its argument while it exists";
    EXPECT_EQ(command->base.Get(), nullptr) << "a base of an argument's type is not its type";
    EXPECT_EQ(command->sounds->Name(), "sounds") << "Sounds is not ISounds";

    const std::unique_ptr<Command> plain = container.Instantiate<Command>();
    EXPECT_EQ(plain->signal.Get(), &bound);
}

class Spawned {
public:
    static void Describe(TypeBuilder<Spawned>& type) { type.Inject(&Spawned::signal).Inject(&Spawned::sounds); }
    Injected<Signal> signal;
    Injected<ISounds> sounds;
};

class Marker final : public Component {
public:
    static void Describe(TypeBuilder<Marker>& type) { type.Inject(&Marker::signal); }
    Injected<Signal> signal;

protected:
    // Records whether the signal was already there when the component was created, which lets
    // tests see that injection came first.
    void Created() override { journal.push_back(signal ? "created injected" : "created empty"); }
};

TEST_F(ContainerTest, FactoriesMakeWithInjectionFromTheContainerThatBoundThem) {
    container.Bind<ISounds>().To<Sounds>();
    container.BindFactory<Spawned, Signal>();
    container.BindFactory<Marker, Signal>();
    Container& child = container.MakeChild();
    // The child binds its own ISounds under another name. If the factory injected from the
    // container it was resolved through, the name below would be "child".
    child.Bind<ISounds>().To<Sounds>().FromMethod([](Container&) {
        auto sounds = std::make_unique<Sounds>();
        sounds->name = "child";
        return sounds;
    });

    Signal first;
    // For a plain class Create hands ownership to the caller in a unique_ptr. For a component it
    // returns a reference, because the component belongs to an object in the world.
    const std::unique_ptr<Spawned> spawned = child.Resolve<Factory<Spawned, Signal>>().Create(first);
    EXPECT_EQ(spawned->signal.Get(), &first);
    EXPECT_EQ(spawned->sounds->Name(), "sounds");

    Marker& marker = child.Resolve<Factory<Marker, Signal>>().Create(first);
    EXPECT_EQ(marker.signal.Get(), &first);
    EXPECT_EQ(journal, std::vector<std::string>{"created injected"});
    EXPECT_TRUE(marker.GetObject().GetScene()->IsPersistent()) << "the application's objects outlive scenes";
}

TEST_F(ContainerTest, ResolveAllGivesEveryBindingParentsFirstInBindingOrder) {
    Sounds a;
    Sounds b;
    Sounds c;
    Sounds d;
    // The bindings refer to these local objects and do not copy them, which is why the results
    // below can be compared by address.
    container.Bind<ISounds>().FromInstance(a);
    container.Bind<ISounds>().FromInstance(b).WithId("music");
    container.Bind<ISounds>().FromInstance(c);
    Container& child = container.MakeChild();
    child.Bind<ISounds>().FromInstance(d);
    // The binding with the id "music" is left out, because a request without an id matches only
    // bindings without one. Asking for a type that nobody bound gives an empty list instead of an
    // error.
    EXPECT_EQ(child.ResolveAll<ISounds>(), (std::vector<ISounds*>{&a, &c, &d}));
    EXPECT_EQ(child.ResolveAll<ISounds>("music"), std::vector<ISounds*>{&b});
    EXPECT_EQ(&child.Resolve<ISounds>(), &d) << "a child's own binding hides its parent's";
    EXPECT_TRUE(child.ResolveAll<Coffer>().empty());
}

TEST_F(ContainerTest, IfNotBoundLeavesOutWhatIsBoundAndReplacementSwapsOneContract) {
    Sounds first;
    Sounds second;
    container.Bind<ISounds>().FromInstance(first);
    // The condition is applied to each contract separately: ISounds is already bound and keeps the
    // first instance, while IHaptics is still free and takes the second.
    container.Bind<ISounds, IHaptics>().FromInstance(second).IfNotBound();
    container.Bind<Sounds>().FromInstance(second).IfNotBound().WithId("spare");
    EXPECT_EQ(&container.Resolve<ISounds>(), &first);
    EXPECT_EQ(&container.Resolve<IHaptics>(), &second);
    EXPECT_EQ(&container.Resolve<Sounds>("spare"), &second) << "the id counts, wherever the statement names it";
    EXPECT_EQ(container.TryResolve<Sounds>(), nullptr);

    Container& child = container.MakeChild();
    child.Bind<ISounds>().FromInstance(second).IfNotBound();
    EXPECT_EQ(&child.Resolve<ISounds>(), &second) << "only the container's own bindings count";

    container.Start();
    Sounds replacement;
    container.Bind<ISounds, IHaptics>().FromInstance(first).WithId("pair");
    // The replacement names both the contract and the id, so the ISounds binding without an id is
    // untouched until the next line replaces it too.
    container.Replace<ISounds>(replacement, "pair");
    container.Replace<ISounds>(replacement);
    EXPECT_EQ(&container.Resolve<ISounds>("pair"), &replacement);
    EXPECT_EQ(&container.Resolve<IHaptics>("pair"), &first) << "the other contract keeps its binding";
    // A single entry shows that Replace swaps the binding. Had it added one, the first instance
    // would still be in the list.
    EXPECT_EQ(container.ResolveAll<ISounds>(), std::vector<ISounds*>{&replacement});
}

// Has one required and one optional lazy member. IHaptics is left unbound in the test, so the
// optional one must read as empty instead of throwing.
class Listener {
public:
    static void Describe(TypeBuilder<Listener>& type) { type.Inject(&Listener::sounds).Inject(&Listener::haptics); }
    LazyInjected<ISounds> sounds;
    OptionalLazyInjected<IHaptics> haptics;
};

TEST_F(ContainerTest, LazyMembersResolveOnFirstUseAndQueuedObjectsWhenTheContainerStarts) {
    Listener early;
    // The object is queued before ISounds is bound. That works because the queue is processed at
    // Start, when the installers have finished.
    container.QueueForInject(early);
    container.Bind<ISounds>().To<Sounds>();
    container.Start();
    EXPECT_EQ(early.sounds->Name(), "sounds");

    Listener late;
    container.Inject(late);
    Sounds later;
    later.name = "later";
    // The listener has been injected but has not used its member yet, so it must see the
    // replacement. The early one resolved its member before the swap and keeps the old instance.
    container.Replace<ISounds>(later);
    EXPECT_EQ(late.sounds->Name(), "later") << "resolved on first use, not at injection";
    EXPECT_EQ(early.sounds->Name(), "sounds") << "resolved once";
    EXPECT_FALSE(late.haptics);

    Listener now;
    container.QueueForInject(now);
    EXPECT_EQ(now.sounds.Get(), &later) << "a started container injects at once";
}

TEST_F(ContainerTest, AQueuedComponentThatIsDestroyedBeforeTheStartIsSkipped) {
    container.Bind<Signal>();
    Object& kept = CreateObject("Kept");
    Object& gone = CreateObject("Gone");
    container.QueueForInject(kept.AddComponent<Marker>());
    container.QueueForInject(gone.AddComponent<Marker>());
    // Destruction is completed by running the frames, so they have to come before Start. The queue
    // then still has an entry for a component that is gone, and Start must pass over it without
    // touching it.
    Destroy(gone);
    app.Frames();
    container.Start();
    EXPECT_TRUE(kept.GetComponent<Marker>()->signal);
}

class SoundSettings final : public Asset {
public:
    float volume = 0.5F;
};

// Exists at a valid path but has the wrong type, which must give a different error from a missing
// asset.
class OtherSettings final : public Asset {};

/// Content in memory.
class FakeContent final : public ContentLoader {
public:
    // Counts the loads, so a test can see that an asset is fetched once and then shared. Unknown
    // paths give null.
    std::shared_ptr<const Asset> LoadAsset(std::string_view path) override {
        ++loads;
        if (path == "Settings/SoundSettings") {
            return std::make_shared<SoundSettings>();
        }
        return path == "Settings/Other" ? std::make_shared<OtherSettings>() : nullptr;
    }
    std::shared_ptr<const Object> LoadTemplate(std::string_view path) override {
        if (path != "Props/Chest") {
            return nullptr;
        }
        // The template is built on first use and kept in the member. It needs the current world,
        // so it cannot be built before one exists.
        if (!chest) {
            chest = World::Current().CreateTemplateObject("Chest");
            World::Current().CreateObject("Lid", chest.get()).AddComponent<Marker>();
            Object& hinge = World::Current().CreateObject("Hinge", chest.get());
            hinge.AddComponent<Marker>();
            // The inactive child checks that injection goes through the whole tree and not just
            // through its active objects.
            hinge.SetActive(false);
        }
        // The result shares ownership with the member, so the template lives as long as either of
        // them.
        return {chest, chest.get()};
    }

    std::shared_ptr<Object> chest;
    int loads = 0;
};

TEST_F(ContainerTest, BindingsFromContentLoadThroughTheBoundLoader) {
    FakeContent content;
    Signal signal;
    container.Bind<ContentLoader>().FromInstance(content);
    container.Bind<Signal>().FromInstance(signal);
    container.Bind<const SoundSettings>().FromResource("Settings/SoundSettings");
    // This binding and the next are faulty on purpose. They are not eager, so Start leaves them
    // alone and their errors appear when they are resolved below.
    container.Bind<const SoundSettings>().FromResource("Settings/Missing").WithId("missing");
    container.Bind<const SoundSettings>().FromResource("Settings/Other").WithId("other");
    container.Bind<Marker>().FromTemplate("Props/Chest").Eager();
    container.Bind<Marker>().FromNewObject("Fresh").WithId("fresh");
    container.Start();

    EXPECT_FLOAT_EQ(container.Resolve<const SoundSettings>().volume, 0.5F);
    EXPECT_EQ(&container.Resolve<const SoundSettings>(), &container.Resolve<const SoundSettings>());
    EXPECT_EQ(content.loads, 1);
    // One entry is expected although the chest has two markers: the hinge is inactive, so its
    // Created does not run. The marker with the id "fresh" is not made until it is resolved
    // further down.
    EXPECT_EQ(journal, std::vector<std::string>{"created injected"});
    Marker& lid = container.Resolve<Marker>();
    EXPECT_EQ(lid.GetObject().GetPath(), "DontDestroyOnLoad/Chest/Lid");
    EXPECT_TRUE(lid.GetObject().GetParent()->FindChild("Hinge")->GetComponent<Marker>()->signal)
        << "inactive children are injected too";
    EXPECT_EQ(container.Resolve<Marker>("fresh").GetObject().GetName(), "Fresh");

    const std::pair<std::string_view, std::string> faults[] = {
        {"missing",
         "There is no settings asset at \"Settings/Missing\" for SoundSettings: check the path in the "
         "installer."},
        {"other", "The settings asset at \"Settings/Other\" is not a SoundSettings."},
    };
    for (const auto& [id, message] : faults) {
        try {
            container.Resolve<const SoundSettings>(id);
            ADD_FAILURE() << id;
        } catch (const Error& error) {
            EXPECT_EQ(error.what(), message);
        }
    }

    // The reference is taken while the chest still exists. It turns false once the object is
    // destroyed, and that takes a frame after Dispose.
    Ref<Object> chest(lid.GetObject().GetParent());
    container.Dispose();
    app.Frames();
    EXPECT_FALSE(chest) << "objects that a container made go with it";
}

}  // namespace
}  // namespace Engine
