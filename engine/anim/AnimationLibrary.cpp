/*
 * Fills name-keyed maps from the JSON files of the animation folder on first use and answers
 * lookups from them. EnsureLoaded parses the files and hands them all to AddDocuments, which
 * builds clips, then controllers, then override sets, then clip sets, because the later kinds look
 * up the earlier ones. All of it sits in one LibraryState, which Check replaces to force a fresh
 * read. Faults found in the data are gathered as text with their source, while a lookup of an
 * unknown name is logged and gives null.
 */
#include "engine/anim/AnimationLibrary.h"

#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Statics.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/AnimatorOverrideController.h"

#include <nlohmann/json.hpp>

#include <map>
#include <optional>

namespace engine {

namespace {

struct LibraryState {
    bool loaded = false;
    std::map<std::string, std::shared_ptr<const AnimationClip>, std::less<>> clips;
    // Override sets are stored here too, so a set and a controller cannot share a name.
    std::map<std::string, std::shared_ptr<const RuntimeAnimatorController>, std::less<>> controllers;
    std::map<std::string, AnimationLibrary::ClipSet, std::less<>> clipSets;
    std::vector<std::string> problems;
};

LibraryState& S() { return Global<LibraryState>(); }

// A list that is not an array calls `fn` once with null, leaving the report to the caller, who
// knows the source. An absent list calls nothing.
template <class Fn>
void ForEach(const nlohmann::json& doc, const char* list, Fn fn) {
    auto it = doc.find(list);
    if (it == doc.end()) return;
    if (!it->is_array()) {
        fn(nullptr);
        return;
    }
    for (const auto& e : *it) fn(&e);
}

struct Document {
    nlohmann::json tree;
    std::string source;
};

// Reads documents into the library kind by kind across all of them (clips, controllers,
// override sets, clip sets), so a name may be used in a file listed before its own. An
// override set may sit on another set: sets are read in passes until none is left whose
// base resolves.
void AddDocuments(const std::vector<Document>& docs) {
    auto& s = S();
    // Scratch list for the FromJson calls, which do not know the file they read from. It is
    // emptied after each entry so that its texts are not put down to the next one.
    std::vector<std::string> found;
    auto clipLookup = [&](const std::string& n) -> std::shared_ptr<const AnimationClip> {
        auto it = s.clips.find(n);
        return it == s.clips.end() ? nullptr : it->second;
    };
    auto controllerLookup = [&](const std::string& n) -> std::shared_ptr<const RuntimeAnimatorController> {
        auto it = s.controllers.find(n);
        return it == s.controllers.end() ? nullptr : it->second;
    };
    for (const auto& d : docs) {
        for (const auto& [key, value] : d.tree.items()) {
            (void)value;
            if (key != "Clips" && key != "Controllers" && key != "OverrideSets" && key != "ClipSets")
                s.problems.push_back(d.source + ": unknown list \"" + key + "\"");
        }
    }
    // Runs `fn` on each entry of one list across all documents. `problem` puts the document's
    // source before the text, and whatever `fn` left in `found` goes out the same way.
    auto each = [&](const char* list, auto fn) {
        for (const auto& d : docs) {
            auto problem = [&](const std::string& text) { s.problems.push_back(d.source + ": " + text); };
            ForEach(d.tree, list, [&](const nlohmann::json* j) {
                if (!j) return problem(std::string("\"") + list + "\" is not a list");
                fn(*j, problem);
                for (auto& p : found) problem(p);
                found.clear();
            });
        }
    };
    each("Clips", [&](const nlohmann::json& j, auto& problem) {
        auto clip = AnimationClip::FromJson(j, found);
        // emplace does not overwrite, so the first definition of a name stays and the later one is
        // only reported. The other kinds follow the same rule.
        if (clip && !s.clips.emplace(clip->name(), clip).second) problem("clip \"" + clip->name() + "\" is defined twice");
    });
    each("Controllers", [&](const nlohmann::json& j, auto& problem) {
        auto c = AnimatorController::FromJson(j, clipLookup, found);
        if (c && !s.controllers.emplace(c->name(), c).second) problem("controller \"" + c->name() + "\" is defined twice");
    });
    // Points into `docs`, which must stay unchanged until the sets are done.
    struct Pending {
        const nlohmann::json* tree;
        const std::string* source;
    };
    std::vector<Pending> sets;
    for (const auto& d : docs)
        ForEach(d.tree, "OverrideSets", [&](const nlohmann::json* j) {
            if (!j) s.problems.push_back(d.source + ": \"OverrideSets\" is not a list");
            else sets.push_back({j, &d.source});
        });
    // Take A based on B, B based on C, and C based on a controller, listed in that order: the
    // first pass adds C, the second B, the third A. A pass that takes nothing out ends the loop,
    // so a ring cannot hang it.
    for (bool progress = true; progress && !sets.empty();) {
        progress = false;
        for (auto it = sets.begin(); it != sets.end();) {
            if (!controllerLookup(it->tree->is_object() ? it->tree->value("Base", std::string()) : std::string())) {
                ++it;
                continue;
            }
            auto o = AnimatorOverrideController::FromJson(*it->tree, controllerLookup, clipLookup, found);
            for (auto& p : found) s.problems.push_back(*it->source + ": " + p);
            found.clear();
            if (o && !s.controllers.emplace(o->name(), o).second)
                s.problems.push_back(*it->source + ": controller \"" + o->name() + "\" is defined twice");
            // Removed even if it could not be made or its name was taken: its base was found, so
            // another pass would only repeat the same problems.
            it = sets.erase(it);
            progress = true;
        }
    }
    // What is left names a base that never resolves (or a ring of sets): reported by FromJson.
    for (const auto& p : sets) {
        // Called for the problem texts alone; the result is dropped.
        AnimatorOverrideController::FromJson(*p.tree, controllerLookup, clipLookup, found);
        for (auto& text : found) s.problems.push_back(*p.source + ": " + text);
        found.clear();
    }
    each("ClipSets", [&](const nlohmann::json& j, auto& problem) {
        std::string name = j.is_object() ? j.value("Name", std::string()) : std::string();
        if (name.empty()) return problem("clip set without a Name");
        AnimationLibrary::ClipSet set;
        // Held in a variable because items() only refers to the object, and looping over the
        // temporary directly could leave that reference dangling.
        const nlohmann::json entries = j.value("Clips", nlohmann::json::object());
        for (const auto& [key, clipName] : entries.items()) {
            auto clip = clipName.is_string() ? clipLookup(clipName.template get<std::string>()) : nullptr;
            // An unknown clip costs the set this one entry; the set itself is still added.
            if (!clip) {
                problem("clip set \"" + name + "\": clip for \"" + key + "\" not found");
                continue;
            }
            set.emplace_back(key, clip);
        }
        if (!s.clipSets.emplace(name, std::move(set)).second) problem("clip set \"" + name + "\" is defined twice");
    });
}

std::optional<Document> Parse(const std::string& text, const std::string& source) {
    // The last argument turns exceptions off, so a syntax error comes back as a discarded value.
    auto tree = nlohmann::json::parse(text, nullptr, false);
    if (tree.is_discarded()) {
        S().problems.push_back(source + ": file is not JSON");
        return std::nullopt;
    }
    if (!tree.is_object()) {
        S().problems.push_back(source + ": not a JSON object");
        return std::nullopt;
    }
    return Document{std::move(tree), source};
}

void EnsureLoaded() {
    auto& s = S();
    if (s.loaded) return;
    // Set before reading, so files that failed are not tried again on every lookup.
    s.loaded = true;
    std::vector<Document> docs;
    for (const auto& file : Resources::List(AnimationLibrary::FOLDER, Resources::JsonKind())) {
        auto text = Resources::ReadText(file.fullPath);
        const std::string& source = file.path;
        if (!text) {
            s.problems.push_back(source + ": cannot be read");
            continue;
        }
        if (auto d = Parse(*text, source)) docs.push_back(std::move(*d));
    }
    // One call for all files, since names are resolved across the documents of a call.
    AddDocuments(docs);
}

}  // namespace

std::shared_ptr<const RuntimeAnimatorController> AnimationLibrary::Controller(const std::string& name) {
    EnsureLoaded();
    auto it = S().controllers.find(name);
    if (it != S().controllers.end()) return it->second;
    Log::Error("[Animation] => unknown controller \"{}\"", name);
    return nullptr;
}

std::shared_ptr<const AnimationClip> AnimationLibrary::Clip(const std::string& name) {
    EnsureLoaded();
    auto it = S().clips.find(name);
    if (it != S().clips.end()) return it->second;
    Log::Error("[Animation] => unknown clip \"{}\"", name);
    return nullptr;
}

// Points into the map: adding further sets leaves it valid, but Check destroys what it points to.
const AnimationLibrary::ClipSet* AnimationLibrary::FindClipSet(const std::string& name) {
    EnsureLoaded();
    auto it = S().clipSets.find(name);
    if (it != S().clipSets.end()) return &it->second;
    Log::Error("[Animation] => unknown clip set \"{}\"", name);
    return nullptr;
}

// The folder is loaded first, so the text can use names defined there, and on a clash the folder's
// definition stays.
void AnimationLibrary::AddFromText(const std::string& text, const std::string& source) {
    EnsureLoaded();
    std::vector<Document> docs;
    if (auto d = Parse(text, source)) docs.push_back(std::move(*d));
    AddDocuments(docs);
}

const std::vector<std::string>& AnimationLibrary::Problems() {
    EnsureLoaded();
    return S().problems;
}

int AnimationLibrary::Check(std::ostream& out) {
    // Also drops whatever AddFromText had added. Clips and controllers that others still hold live
    // on through their shared pointers.
    S() = LibraryState{};
    const auto& problems = Problems();
    for (const auto& p : problems) out << p << '\n';
    return static_cast<int>(problems.size());
}

}  // namespace engine
