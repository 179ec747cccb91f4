#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/core/json.h"
#include "engine/inject/container.h"
#include "engine/scene/field_traits.h"
#include "engine/scene/type_builder.h"

namespace Kestrova::Vortane::Services {

class IConfigProvider;
class IConfigAnalyticsRouter;
struct ConfigurableObject;
struct ConfigProperty;

/// A last step for one filled property of a configuration object.
class IConfigPostProcessor {
public:
    virtual ~IConfigPostProcessor() = default;
    virtual void Process(const ConfigurableObject& container, const ConfigProperty& property) = 0;
};

class EmptyPostProcessor final : public IConfigPostProcessor {
public:
    void Process(const ConfigurableObject&, const ConfigProperty&) override {}
};

/// A configuration object that needs a last step once all its properties are filled.
class IPostProcessable {
public:
    virtual ~IPostProcessable() = default;
    virtual void PostProcess() = 0;
};

/// What a property of a configuration object says about its value.
struct ConfigPropertyAttribute {
    static constexpr int DefaultPriority = 1;

    /// Empty for the property's own name. The fetchers ignore its letter case; the cache does not.
    std::string Key;
    /// The values of every key that begins with Key, merged into one JSON list.
    bool IsMultiConfig = false;
    /// Post-processors run by descending priority.
    int Priority = DefaultPriority;
    std::function<std::unique_ptr<IConfigPostProcessor>()> PostProcessor = [] {
        return std::make_unique<EmptyPostProcessor>();
    };
};

/// Parses configuration values as JSON into a property's type: members that the text lacks keep their constructor
/// values, members that are null are ignored, unknown members are skipped.
class IConfigParser {
public:
    virtual ~IConfigParser() = default;

    /// Throws DataError naming `source` and the member for a value of another shape.
    template <class T>
    T ParseJson(std::string_view text, std::string_view source) const {
        T value{};
        Read(text, source, [&value](const Engine::DataNode& node, Engine::LoadContext& context) {
            Engine::FieldTraits<T>::Read(node, value, context);
        });
        return value;
    }

protected:
    using Reader = std::function<void(const Engine::DataNode&, Engine::LoadContext&)>;
    virtual void Read(std::string_view text, std::string_view source, const Reader& read) const = 0;
};

class Parser final : public IConfigParser {
protected:
    void Read(std::string_view text, std::string_view source, const Reader& read) const override;
};

/// One property of a configuration object. Only a JSON property can be filled.
struct ConfigProperty {
    enum class Kind { Plain, Json };

    std::string name;
    /// Its type and name, for messages.
    std::string description;
    Kind kind = Kind::Json;
    ConfigPropertyAttribute attribute;
    /// Parses the value into the property's type and assigns it; the property keeps its value when that fails.
    std::function<void(void* object, std::string_view value, const IConfigParser& parser, std::string_view key)> assign;
};

/// The properties of a configuration class, in the order that the class lists them.
struct ConfigurableClass {
    std::string_view name;
    std::type_index type;
    std::vector<ConfigProperty> properties;
    IPostProcessable* (*asPostProcessable)(void* object);
};

/// One configuration object and its class.
struct ConfigurableObject {
    void* object = nullptr;
    const ConfigurableClass* type = nullptr;
};

/// What a configuration class lists in `static void DescribeConfig(ConfigurableBuilder<T>&)`:
///
///     type.JsonProperty("BaseConfiguration", &PlayerConfigurationProvider::baseConfiguration,
///                       {.Key = "player_parameters_base"});
template <class T>
class ConfigurableBuilder {
public:
    explicit ConfigurableBuilder(std::vector<ConfigProperty>& properties) : properties(properties) {}

    /// A property filled from the JSON value of its key.
    template <class F>
    ConfigurableBuilder& JsonProperty(std::string name, F T::* member, ConfigPropertyAttribute attribute = {}) {
        Add(std::move(name), member, ConfigProperty::Kind::Json, std::move(attribute));
        return *this;
    }
    /// A property marked for configuration without saying how its value is read; it is never filled.
    template <class F>
    ConfigurableBuilder& Property(std::string name, F T::* member, ConfigPropertyAttribute attribute = {}) {
        Add(std::move(name), member, ConfigProperty::Kind::Plain, std::move(attribute));
        return *this;
    }

private:
    template <class F>
    void Add(std::string name, F T::* member, ConfigProperty::Kind kind, ConfigPropertyAttribute attribute) {
        std::string description = std::string(Engine::ShortTypeName(Engine::TypeName<F>())) + " " + name;
        properties.push_back(
            {std::move(name), std::move(description), kind, std::move(attribute),
             [member](void* object, std::string_view value, const IConfigParser& parser, std::string_view key) {
                 static_cast<T*>(object)->*member = parser.ParseJson<F>(value, key);
             }});
    }

    std::vector<ConfigProperty>& properties;
};

template <class T>
const ConfigurableClass& ConfigurableClassOf() {
    static const ConfigurableClass type = [] {
        ConfigurableClass made{Engine::TypeName<T>(), typeid(T), {}, [](void* object) -> IPostProcessable* {
                                   if constexpr (std::derived_from<T, IPostProcessable>) {
                                       return static_cast<T*>(object);
                                   } else {
                                       (void)object;
                                       return nullptr;
                                   }
                               }};
        ConfigurableBuilder<T> builder(made.properties);
        T::DescribeConfig(builder);
        return made;
    }();
    return type;
}

/// The configuration objects, one of each class, in the order in which they came.
class IConfigurableProvider {
public:
    virtual ~IConfigurableProvider() = default;
    /// A copy.
    virtual std::vector<ConfigurableObject> GetConfigurables() const = 0;
    /// Ignored when an object of the same class is there already.
    virtual void AddObjectToConfigure(ConfigurableObject object) = 0;
};

class ConfigurableProvider final : public IConfigurableProvider {
public:
    std::vector<ConfigurableObject> GetConfigurables() const override { return configurables; }
    void AddObjectToConfigure(ConfigurableObject object) override;

private:
    std::vector<ConfigurableObject> configurables;
};

/// A configuration class of a code library, which the configuration module makes once and binds as it installs.
struct ConfigurableType {
    std::string library;
    std::string_view name;
    /// Makes the object, binds it under its own class and its contracts and queues it for injection.
    std::function<ConfigurableObject(Engine::Container&)> create;

    template <class T, class... Contracts>
    static ConfigurableType Of(std::string library);
};

/// The configuration classes of the application's code libraries, library by library.
struct ConfigurableTypes {
    std::vector<ConfigurableType> types;
};

/// Finds the value of a key in the primary provider and hands it to an action, and falls back to the secondary when
/// anything of that fails. Each applied value is reported for A/B tests.
class BackedUpConfigApplier {
public:
    BackedUpConfigApplier(IConfigProvider& primary, IConfigProvider& secondary, IConfigAnalyticsRouter& router)
        : Primary(primary), Secondary(secondary), AnalyticsRouter(router) {}

    /// Throws the secondary's error when both fail.
    void ApplyConfigOf(std::string_view key, const std::function<void(const std::string&)>& action,
                       bool useMultiConfig);

    IConfigProvider& Primary;
    IConfigProvider& Secondary;
    IConfigAnalyticsRouter& AnalyticsRouter;

private:
    void ApplyConfigByProvider(IConfigProvider& provider, std::string_view key,
                               const std::function<void(const std::string&)>& action, bool useMultiConfig);
};

/// Fills one property through the applier and the parser.
class ConfigPropertyFiller {
public:
    virtual ~ConfigPropertyFiller() = default;
    /// Throws Error, with the cause in its text, when the property keeps its value.
    void Fill(const ConfigurableObject& object, const ConfigProperty& property, std::string_view key,
              bool useMultiConfig);

    BackedUpConfigApplier* ConfigApplier = nullptr;
    const IConfigParser* Parser = nullptr;

protected:
    virtual void ThrowIfTypeOfPropertyIsNotCorrect(const ConfigProperty& property) const = 0;
};

/// Takes properties of every type, since any type reads from JSON.
class JsonConfigPropertyFiller final : public ConfigPropertyFiller {
protected:
    void ThrowIfTypeOfPropertyIsNotCorrect(const ConfigProperty&) const override {}
};

class ConfigPropertyFillerFactory {
public:
    ConfigPropertyFillerFactory(BackedUpConfigApplier& applier, std::unique_ptr<IConfigParser> parser)
        : ConfigApplier(applier), Parser(std::move(parser)) {}

    /// Throws Error for a property that is not a JSON one.
    std::unique_ptr<ConfigPropertyFiller> CreateFillerFor(const ConfigProperty& property) const;

    BackedUpConfigApplier& ConfigApplier;
    std::unique_ptr<IConfigParser> Parser;
};

/// Fills every property of a configuration object, then runs its post-processors and its own last step. A property
/// that cannot be filled keeps its value, with the error logged, and the others go on.
class ConfigTypeFiller {
public:
    explicit ConfigTypeFiller(ConfigPropertyFillerFactory factory) : FillerFactory(std::move(factory)) {}

    /// An error of the object's own last step reaches the caller.
    void Fill(const ConfigurableObject& classToBeFilled);

    ConfigPropertyFillerFactory FillerFactory;

private:
    void FillPropertyOf(const ConfigurableObject& object, const ConfigProperty& property);

    std::vector<const ConfigProperty*> propertiesList;
};

template <class T, class... Contracts>
ConfigurableType ConfigurableType::Of(std::string library) {
    return {std::move(library), Engine::TypeName<T>(), [](Engine::Container& container) {
                auto made = std::make_unique<T>();
                T& object = *made;
                container.Bind<T, Contracts...>().FromInstance(std::move(made));
                container.QueueForInject(object);
                return ConfigurableObject{&object, &ConfigurableClassOf<T>()};
            }};
}

}  // namespace Kestrova::Vortane::Services
