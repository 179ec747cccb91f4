#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/type_builder.h"

namespace Engine {

/// A factor of amplitude for a level in decibels: 0 dB is 1 and -6 dB about a half; `Mixer::silence` and below
/// are 0.
float DecibelsToGain(float decibels);
/// The level in decibels of a factor of amplitude, `Mixer::silence` for 0 and below.
float GainToDecibels(float gain);

/// One group of a mixer in data.
struct MixerGroupSettings {
    static void Describe(TypeBuilder<MixerGroupSettings>& type) {
        type.Field("name", &MixerGroupSettings::name)
            .Field("parent", &MixerGroupSettings::parent)
            .Field("volume", &MixerGroupSettings::volume)
            .Field("parameter", &MixerGroupSettings::parameter);
    }

    std::string name;
    /// Empty for a group right under the master.
    std::string parent;
    /// Decibels.
    float volume = 0.0F;
    /// The name by which code sets the volume, such as "MusicVolume"; empty when code does not.
    std::string parameter;
};

/// The groups of a mixer, each after its parent.
class MixerSettings final : public Asset {
public:
    static void Describe(TypeBuilder<MixerSettings>& type) { type.Field("groups", &MixerSettings::groups); }

    std::vector<MixerGroupSettings> groups;
};

/// Groups of sounds in a tree under "Master", each with a volume in decibels, and parameters by which code sets
/// those volumes. A sound is heard at its own volume times the gain of its group and of every group above it.
/// Main thread only.
class Mixer {
public:
    static constexpr std::string_view master = "Master";
    /// Decibels at which a group is silent.
    static constexpr float silence = -80.0F;

    Mixer();

    /// A group under `parent` (empty for the master), or a new parent and volume for one that exists. Throws Error
    /// for an unknown parent, or one that would put the group inside itself.
    void AddGroup(std::string_view name, std::string_view parent = {}, float decibels = 0.0F);
    /// Adds or changes the groups in their order, and exposes their parameters.
    void Configure(const MixerSettings& settings);
    bool HasGroup(std::string_view name) const;

    /// Decibels; an empty name is the master. Throws Error for an unknown group.
    void SetVolume(std::string_view group, float decibels);
    float GetVolume(std::string_view group) const;
    /// The factor of amplitude of a group: its volume and its parents'. An empty name is the master.
    float GetGain(std::string_view group) const;

    /// Lets code set a group's volume by `parameter`. Throws Error for an unknown group.
    void Expose(std::string_view parameter, std::string_view group);
    /// Sets the volume of the group behind an exposed parameter, in decibels. Throws Error, naming the parameters
    /// there are, for an unknown one.
    void SetFloat(std::string_view parameter, float decibels);
    float GetFloat(std::string_view parameter) const;

private:
    struct Group {
        std::string name;
        /// An index; -1 for the master.
        int parent = -1;
        float decibels = 0.0F;
        std::string parameter;
    };

    int Find(std::string_view name) const;
    int Require(std::string_view name) const;
    int RequireParameter(std::string_view parameter) const;

    std::vector<Group> groups;
};

}  // namespace Engine
