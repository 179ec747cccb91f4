/*
 * Fills the properties of configuration objects from JSON texts found by key. ConfigTypeFiller
 * walks the properties of a class and gets a filler for each; the filler asks the applier for the
 * value and hands it an action that parses and assigns. The applier tries the primary provider and
 * then the secondary, so a value that cannot be parsed leads to the fallback just as a missing one
 * does. Post-processing starts after the filling of all properties has been tried.
 */
#include "services/configuration/configurable.h"

#include <algorithm>

#include "engine/core/data.h"
#include "engine/core/log.h"
#include "services/configuration/config_analytics.h"
#include "services/configuration/config_fetcher.h"
#include "services/configuration/config_meta.h"

namespace Kestrova::Vortane::Services {
namespace {

/// Configuration values are data of another version of the game, read as saves are: tolerantly.
class ConfigReadContext final : public Engine::LoadContext {
public:
    // The lookups in this class return nothing after node.Fail, so they depend on Fail never
    // returning normally.
    Engine::ReferenceTarget FindReference(const Engine::DataNode& node) override {
        node.Fail("A configuration value holds no references to objects.");
    }
    const Engine::TypeInfo& FindType(const Engine::DataNode& node, std::string_view name) override {
        node.Fail("\"{0}\" is not a class that may stand here.", name);
    }
    std::shared_ptr<const Engine::Asset> LoadAsset(const Engine::DataNode& node, const Engine::TypeInfo&) override {
        node.Fail("A configuration value holds no assets.");
    }
    bool IsTolerant() const override { return true; }
};

}  // namespace

void Parser::Read(std::string_view text, std::string_view source, const Reader& read) const {
    const Engine::Json json = Engine::ParseJson(text, source);
    const Engine::DataSource file{std::string(source)};
    ConfigReadContext context;
    // The node and the context exist only during this call, so the reader must take what it needs
    // and keep no reference to either.
    read(Engine::DataNode(json, file), context);
}

void ConfigurableProvider::AddObjectToConfigure(ConfigurableObject object) {
    // Identity is the class, not the address: a second object of the same class is dropped and the
    // first stays. The type pointer must be set, as it is dereferenced here.
    const bool known = std::ranges::any_of(
        configurables, [&object](const ConfigurableObject& each) { return each.type->type == object.type->type; });
    if (!known) {
        configurables.push_back(object);
    }
}

void BackedUpConfigApplier::ApplyConfigByProvider(IConfigProvider& provider, std::string_view key,
                                                  const std::function<void(const std::string&)>& action,
                                                  bool useMultiConfig) {
    const std::string value = useMultiConfig ? provider.GetMultiConfigOf(key) : provider.GetConfigOf(key);
    // The action runs before the report, so a value whose parsing throws is not reported as
    // applied.
    action(value);
    AnalyticsRouter.SendEventAboutAppliedConfig(key, useMultiConfig, value);
}

// The action can run twice, once per provider, so it must leave its target usable when it throws.
// If the primary text for a key is malformed JSON, the parser throws, the error is logged, and the
// secondary's text is parsed instead. Exceptions not derived from std::exception skip the
// fallback.
void BackedUpConfigApplier::ApplyConfigOf(std::string_view key, const std::function<void(const std::string&)>& action,
                                          bool useMultiConfig) {
    try {
        ApplyConfigByProvider(Primary, key, action, useMultiConfig);
        return;
    } catch (const std::exception& error) {
        Engine::Log::Error("Exception while applying primary config values for key {0}, mc: {1}:\r\n{2}", key,
                           useMultiConfig, error.what());
    }
    try {
        ApplyConfigByProvider(Secondary, key, action, useMultiConfig);
    } catch (const std::exception& error) {
        Engine::Log::Error("Exception while applying secondary (!!!) config values for key {0}, mc: {1}:\r\n{2}", key,
                           useMultiConfig, error.what());
        // Passes on the same exception object, which lets ConfigPropertyFiller::Fill still tell a
        // ConfigNotFoundError from other failures.
        throw;
    }
}

void ConfigPropertyFiller::Fill(const ConfigurableObject& object, const ConfigProperty& property, std::string_view key,
                                bool useMultiConfig) {
    if (object.object == nullptr) {
        throw Engine::Error("The object to fill is missing (obj).");
    }
    ThrowIfTypeOfPropertyIsNotCorrect(property);
    if (Parser == nullptr) {
        throw Engine::Error("Parser is null. Property filler wasn't initialized properly");
    }
    try {
        // The lambda captures by reference, which holds because ApplyConfigOf runs it before
        // returning. Parser has been checked above, since the lambda dereferences it.
        ConfigApplier->ApplyConfigOf(
            key, [&](const std::string& value) { property.assign(object.object, value, *Parser, key); },
            useMultiConfig);
    } catch (const ConfigNotFoundError& error) {
        throw Engine::Error("No such key in ConfigFetcher: " + std::string(key) +
                            ". The property will be unassigned.\n" + error.what());
    } catch (const std::exception& error) {
        throw Engine::Error("Failed to fill property with key \"" + std::string(key) +
                            "\". The property will be unassigned.\n" + error.what());
    }
}

std::unique_ptr<ConfigPropertyFiller> ConfigPropertyFillerFactory::CreateFillerFor(
    const ConfigProperty& property) const {
    if (property.kind != ConfigProperty::Kind::Json) {
        throw Engine::Error("Property info is of unknown type");
    }
    // The filler borrows the applier and the parser, so it must not outlive this factory or the
    // applier.
    auto filler = std::make_unique<JsonConfigPropertyFiller>();
    filler->ConfigApplier = &ConfigApplier;
    filler->Parser = Parser.get();
    return filler;
}

void ConfigTypeFiller::FillPropertyOf(const ConfigurableObject& object, const ConfigProperty& property) {
    const std::unique_ptr<ConfigPropertyFiller> filler = FillerFactory.CreateFillerFor(property);
    const std::string& key = property.attribute.Key.empty() ? property.name : property.attribute.Key;
    filler->Fill(object, property, key, property.attribute.IsMultiConfig);
}

// Works in two passes, so a post-processor can rely on the filling of the other properties having
// been tried. The list is a member reused between calls: a post-processor must not call Fill on
// this same filler, as that would clear the list in use.
void ConfigTypeFiller::Fill(const ConfigurableObject& classToBeFilled) {
    propertiesList.clear();
    if (classToBeFilled.object == nullptr || classToBeFilled.type == nullptr) {
        throw Engine::Error("The configuration object to fill is missing (classToBeFilled).");
    }
    for (const ConfigProperty& property : classToBeFilled.type->properties) {
        propertiesList.push_back(&property);
    }
    for (const ConfigProperty* property : propertiesList) {
        try {
            FillPropertyOf(classToBeFilled, *property);
        } catch (const std::exception& error) {
            Engine::Log::Exception(error);
        }
    }
    // By descending priority, equal ones in their order.
    std::vector<std::size_t> order(propertiesList.size());
    for (std::size_t i = 0; i < order.size(); ++i) {
        order[i] = i;
    }
    // std::ranges::sort is not stable, so the index breaks ties. Priorities 1, 5, 1 give the order
    // 1, 0, 2.
    std::ranges::sort(order, [this](std::size_t a, std::size_t b) {
        const int first = propertiesList[a]->attribute.Priority;
        const int second = propertiesList[b]->attribute.Priority;
        return first != second ? first > second : a < b;
    });
    for (const std::size_t i : order) {
        const ConfigProperty* property = propertiesList[i];
        try {
            // This runs for properties whose filling failed too, so a post-processor may meet the
            // value the property had before. One that throws does not stop the rest.
            property->attribute.PostProcessor()->Process(classToBeFilled, *property);
        } catch (const std::exception& error) {
            Engine::Log::Exception(error);
        }
    }
    // The pointer is null for a class that does not derive from IPostProcessable, which then has
    // no last step.
    if (IPostProcessable* postProcessable = classToBeFilled.type->asPostProcessable(classToBeFilled.object)) {
        postProcessable->PostProcess();
    }
}

}  // namespace Kestrova::Vortane::Services
