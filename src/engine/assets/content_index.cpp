/*
 * Walks a content folder once and turns its JSON and text files into lookup tables that answer
 * from memory afterwards. Read first gathers one file for each content path in a sorted map, then
 * derives the full keys, the bare names and the labels from that map. Its order is what leaves the
 * label lists sorted without a sort of their own. The lookups hand out views into the index, so
 * their results must not outlive it.
 */
#include "engine/assets/content_index.h"

#include "engine/core/errors.h"
#include "engine/core/files.h"

namespace Engine {
namespace {

/// Templates, settings assets and scenes are JSON files; texts are JSON or plain.
constexpr std::string_view indexedExtensions[] = {".json", ".txt"};

// Compares whole path components after symbolic links are resolved: with the root /data/content,
// the file /data/content2/a.json is outside although its text begins the same. A path that cannot
// be resolved counts as outside.
bool IsInside(const std::filesystem::path& canonicalRoot, const std::filesystem::path& file) {
    std::error_code error;
    const std::filesystem::path real = std::filesystem::canonical(file, error);
    if (error) {
        return false;
    }
    const auto [rootEnd, fileAt] = std::mismatch(canonicalRoot.begin(), canonicalRoot.end(), real.begin(), real.end());
    return rootEnd == canonicalRoot.end();
}

/// The labels of a template file; settings assets, scenes and files that are not JSON carry none.
std::vector<std::string> ReadLabels(const std::filesystem::path& file, const std::string& path) {
    std::vector<std::string> found;
    if (path.starts_with("Scenes/")) {
        return found;
    }
    Json json;
    try {
        json = ParseJson(ReadFile(file), path);
    } catch (const Error&) {
        return found;
    }
    const Json* labels = json.Find("labels");
    if (json.Find("type") != nullptr || labels == nullptr || !labels->IsArray()) {
        return found;
    }
    for (const Json& label : labels->GetItems()) {
        if (label.IsString() && !label.GetString().empty()) {
            found.push_back(label.GetString());
        }
    }
    return found;
}

}  // namespace

ContentIndex ContentIndex::Read(const std::filesystem::path& root) {
    ContentIndex index;
    std::error_code error;
    if (!std::filesystem::is_directory(root, error)) {
        return index;
    }
    const std::filesystem::path canonicalRoot = std::filesystem::canonical(root, error);
    std::map<std::string, std::filesystem::path> files;
    // A failed increment ends the walk and keeps what was found so far. An error from
    // is_regular_file only skips that file, since the next increment overwrites it.
    for (auto entry = std::filesystem::recursive_directory_iterator(root, error);
         !error && entry != std::filesystem::recursive_directory_iterator(); entry.increment(error)) {
        const std::filesystem::path& file = entry->path();
        const auto extension = std::ranges::find(indexedExtensions, file.extension().string());
        if (extension == std::end(indexedExtensions) || !entry->is_regular_file(error) ||
            !IsInside(canonicalRoot, file)) {
            continue;
        }
        std::filesystem::path relative = file.lexically_relative(root);
        relative.replace_extension();
        // A JSON file and a text of the same path share the key; the JSON file is the one that carries labels.
        if (*extension == ".json" || !files.contains(relative.generic_string())) {
            files[relative.generic_string()] = file;
        }
    }

    std::map<std::string, std::vector<std::string>, std::less<>> byName;
    for (const auto& [path, file] : files) {
        index.keys.emplace(path, path);
        const std::size_t slash = path.rfind('/');
        byName[slash == std::string::npos ? path : path.substr(slash + 1)].push_back(path);
        if (file.extension() == ".json") {
            for (std::string& label : ReadLabels(file, path)) {
                std::vector<std::string>& paths = index.labels[std::move(label)];
                // The labels of one file come in a row, so a label that the file repeats finds the
                // same path at the back and is not added twice.
                if (paths.empty() || paths.back() != path) {
                    paths.push_back(path);
                }
            }
        }
    }
    // With "Weapons/Imp" and "Enemies/Imp", neither gets the key "Imp". A file "Imp" at the root
    // keeps that key even so: its full path was entered above, and emplace does not overwrite.
    for (const auto& [name, paths] : byName) {
        if (paths.size() == 1) {
            index.keys.emplace(name, paths.front());
        }
    }
    return index;
}

const std::string* ContentIndex::FindPath(std::string_view key) const {
    const auto found = keys.find(key);
    return found != keys.end() ? &found->second : nullptr;
}

std::span<const std::string> ContentIndex::GetPathsWithLabel(std::string_view label) const {
    const auto found = labels.find(label);
    if (found == labels.end()) {
        return {};
    }
    return found->second;
}

}  // namespace Engine
