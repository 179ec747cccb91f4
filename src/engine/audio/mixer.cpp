/*
 * Keeps the volume groups as a tree laid out in one vector, where a group refers to its parent by
 * index. The constructor puts the master at index 0 and groups are never removed, so an index
 * stays valid and a walk upward ends at -1. Names are resolved by Find and Require, and exposed
 * parameters by RequireParameter, before a volume is read or set.
 */
#include "engine/audio/mixer.h"

#include <cmath>

#include "engine/core/errors.h"

namespace Engine {

// Twenty decibels are a factor of ten: -20 gives 0.1. At -80 the formula would still leave 0.0001,
// so the cut-off makes it exactly 0.
float DecibelsToGain(float decibels) {
    return decibels <= Mixer::silence ? 0.0F : std::pow(10.0F, decibels / 20.0F);
}

// Zero and below never reach the logarithm, and tiny gains stop at the floor: 0.00001 would be
// -100 dB but gives -80.
float GainToDecibels(float gain) {
    return gain <= 0.0F ? Mixer::silence : std::max(20.0F * std::log10(gain), Mixer::silence);
}

Mixer::Mixer() {
    groups.push_back({.name = std::string(master)});
}

int Mixer::Find(std::string_view name) const {
    if (name.empty()) {
        return 0;
    }
    const auto found = std::ranges::find(groups, name, &Group::name);
    return found == groups.end() ? -1 : static_cast<int>(found - groups.begin());
}

int Mixer::Require(std::string_view name) const {
    const int index = Find(name);
    if (index < 0) {
        std::vector<std::string> names;
        for (const Group& group : groups) {
            names.push_back(group.name);
        }
        throw Error(
            Format("The mixer has no group \"{0}\": add it first, or use one of {1}.", name, Join(names, ", ")));
    }
    return index;
}

int Mixer::RequireParameter(std::string_view parameter) const {
    const auto found = std::ranges::find(groups, parameter, &Group::parameter);
    // Groups without a parameter hold an empty string, so an empty name would match one of them if
    // it were not refused here.
    if (parameter.empty() || found == groups.end()) {
        std::vector<std::string> names;
        for (const Group& group : groups) {
            if (!group.parameter.empty()) {
                names.push_back(group.parameter);
            }
        }
        throw Error(Format("The mixer exposes no parameter \"{0}\": expose it on a group first{1}.", parameter,
                           names.empty() ? "" : ", or use one of " + Join(names, ", ")));
    }
    return static_cast<int>(found - groups.begin());
}

void Mixer::AddGroup(std::string_view name, std::string_view parent, float decibels) {
    if (name.empty() || name == master) {
        throw Error(Format("A mixer group needs a name of its own, not \"{0}\".", name));
    }
    // Resolved before anything is added, so an unknown parent leaves the groups as they were.
    const int parentIndex = Require(parent);
    int index = Find(name);
    // Climbs from the new parent to the master, looking for the group being moved. With Drums
    // under Music, moving Music under Drums visits Drums, then Music, and throws. A new group has
    // index -1 and skips the walk, as nothing can lie inside it yet.
    for (int above = parentIndex; above >= 0 && index >= 0; above = groups[above].parent) {
        if (above == index) {
            throw Error(Format("The mixer group \"{0}\" cannot go under \"{1}\", which lies inside it.", name, parent));
        }
    }
    if (index < 0) {
        groups.push_back({.name = std::string(name)});
        index = static_cast<int>(groups.size()) - 1;
    }
    groups[index].parent = parentIndex;
    groups[index].decibels = decibels;
}

// A parent must come before its children, or AddGroup throws; the groups handled before the throw
// stay.
void Mixer::Configure(const MixerSettings& settings) {
    for (const MixerGroupSettings& group : settings.groups) {
        AddGroup(group.name, group.parent, group.volume);
        if (!group.parameter.empty()) {
            Expose(group.parameter, group.name);
        }
    }
}

bool Mixer::HasGroup(std::string_view name) const {
    return Find(name) >= 0;
}

void Mixer::SetVolume(std::string_view group, float decibels) {
    groups[Require(group)].decibels = decibels;
}

float Mixer::GetVolume(std::string_view group) const {
    return groups[Require(group)].decibels;
}

float Mixer::GetGain(std::string_view group) const {
    float gain = 1.0F;
    // Gains multiply on the way up: -20 dB under a parent at -20 dB gives 0.01, and one silent
    // ancestor makes the result 0.
    for (int index = Require(group); index >= 0; index = groups[index].parent) {
        gain *= DecibelsToGain(groups[index].decibels);
    }
    return gain;
}

void Mixer::Expose(std::string_view parameter, std::string_view group) {
    const int index = Require(group);
    // A parameter belongs to one group at a time, so the former holder loses it; otherwise
    // RequireParameter would go on finding whichever group comes first.
    for (Group& other : groups) {
        if (other.parameter == parameter) {
            other.parameter.clear();
        }
    }
    groups[index].parameter = parameter;
}

void Mixer::SetFloat(std::string_view parameter, float decibels) {
    groups[RequireParameter(parameter)].decibels = decibels;
}

float Mixer::GetFloat(std::string_view parameter) const {
    return groups[RequireParameter(parameter)].decibels;
}

}  // namespace Engine
