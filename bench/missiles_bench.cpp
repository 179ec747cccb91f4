// The game's missiles under constant fire: a second of frames at 60 a second with twelve receivers of two colliders
// each, shot at by eight direct launchers that fire again as soon as their shot has ended, each missile searching
// its sphere in every physics step. Against the same second without a shot. The fire runs on across the seconds, so
// each run reports the hits of an average second; a run of fire that hits nothing fails.

#include <algorithm>
#include <cstdint>

#include <benchmark/benchmark.h>

#include "engine/assets/pool.h"
#include "engine/async/scheduler.h"
#include "engine/physics/colliders.h"
#include "engine/physics/physics.h"
#include "engine/scene/frame_loop.h"
#include "engine/scene/layers.h"
#include "engine/scene/world.h"
#include "engine/tween/tweens.h"
#include "game/player/missiles/missile_launchers.h"
#include "toolkit/damage/attack_receiver.h"

namespace {

using Engine::Vector3;
using namespace Kestrova::Vortane::Game;

constexpr int receivers = 12;
constexpr int launchers = 8;

/// Takes every blow and forgets it.
class Target final : public Engine::Component, public Kestrova::Vortane::Toolkit::IAffectTarget {
public:
    Engine::Event<bool>& OnAvailabilityChanged() override { return availability; }
    bool IsActiveTarget() const override { return true; }
    void InitialAffectWith(const Kestrova::Vortane::Toolkit::InitialAttack& /*attack*/) override {}
    void SingleAffectWith(Kestrova::Vortane::Toolkit::AttackTick /*tick*/) override {}
    void AffectWith(Kestrova::Vortane::Toolkit::AttackTick /*tick*/,
                    Kestrova::Vortane::Toolkit::IAffectResolver& /*resolver*/) override {}

private:
    Engine::Event<bool> availability;
};

/// A launcher at the origin whose missile searches 0.45 m about itself, as the weapons' do, flying 14 m in 0.6 s.
DirectMissilesLauncher& MakeLauncher(int index) {
    Engine::Object& root = Engine::CreateObject("Launcher");
    root.GetTransform().SetPosition({static_cast<float>(index % 4) - 1.5F, 0.0F, 0.0F});
    auto& launcher = root.AddComponent<DirectMissilesLauncher>();
    launcher.movementDistance = 14.0F;
    launcher.movementDuration = 0.6F;
    Engine::Object& flying = Engine::CreateObject("Missile", &root);
    auto& locator = flying.AddComponent<SphereLocator>();
    locator.anchor = flying.GetTransform();
    locator.radius = 0.45F;
    locator.expandDuration = 0.02F;
    locator.targetMask = Engine::LayerMask::Everything();
    auto& missile = flying.AddComponent<Missile>();
    missile.locator = locator;
    missile.stoppingLayers = Engine::LayerMask::Everything();
    launcher.missile = missile;
    flying.SetActive(false);
    return launcher;
}

void RunSecond(benchmark::State& state, bool firing) {
    Engine::Scheduler scheduler;
    Engine::World world;
    Engine::FrameLoop loop(scheduler, world);
    const Engine::Layers layers({"Default"});
    Engine::Physics physics(loop);
    Engine::Tweens tweens(scheduler.GetClock());
    tweens.Attach(loop);
    Engine::Pool pool;
    for (int i = 0; i < receivers; ++i) {
        Engine::Object& body = Engine::CreateObject("Receiver");
        body.GetTransform().SetPosition(
            {static_cast<float>(i % 4) * 1.6F - 2.4F, 0.0F, 5.0F + static_cast<float>(i / 4) * 2.0F});
        body.AddComponent<Engine::CapsuleCollider>();
        body.AddComponent<Target>();
        body.AddComponent<Kestrova::Vortane::Toolkit::AttackReceiver>();
        Engine::Object& head = Engine::CreateObject("Head", &body);
        head.GetTransform().SetLocalPosition({0.0F, 1.2F, 0.0F});
        head.AddComponent<Engine::SphereCollider>();
    }
    std::vector<DirectMissilesLauncher*> guns;
    for (int i = 0; i < launchers; ++i) {
        guns.push_back(&MakeLauncher(i));
    }
    std::vector<Engine::Task<ReceiverResults>> shots(guns.size());
    int hits = 0;
    const auto fire = [&] {
        for (std::size_t i = 0; i < guns.size(); ++i) {
            if (!shots[i].IsValid() || shots[i].IsCompleted()) {
                const Vector3 aim{static_cast<float>(i % 4) * 1.6F - 2.4F, 0.4F, 9.0F};
                // As from a new launcher: the weapons make one for each shot.
                guns[i]->missile->GetTransform().SetLocalPosition(Vector3(0.0F));
                shots[i] = guns[i]->ShootInPointDirection(aim, [&hits](const ReceiverResult&) { ++hits; }, {});
            }
        }
    };
    loop.RunFrame(1.0 / 60.0);
    std::int64_t seconds = 0;
    for (auto _ : state) {
        for (int frame = 0; frame < 60; ++frame) {
            if (firing) {
                fire();
            }
            loop.RunFrame(1.0 / 60.0);
        }
        ++seconds;
    }
    if (firing && hits == 0) {
        state.SkipWithError("The fire hit nothing.");
    }
    state.counters["hitsPerSecond"] =
        static_cast<double>(hits) / static_cast<double>(std::max<std::int64_t>(seconds, 1));
}

void MissilesUnderFire(benchmark::State& state) {
    RunSecond(state, true);
}
BENCHMARK(MissilesUnderFire)->Unit(benchmark::kMillisecond);

/// The baseline: the same second, with the launchers idle.
void ReceiversWithoutFire(benchmark::State& state) {
    RunSecond(state, false);
}
BENCHMARK(ReceiversWithoutFire)->Unit(benchmark::kMillisecond);

}  // namespace
