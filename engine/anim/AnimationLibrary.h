#pragma once
// The designer's animation data: clips, controllers, override sets and clip sets, read from
// every JSON file under "Animation" of the resource root on first use. A file holds any of
// the lists "Clips", "Controllers", "OverrideSets" and "ClipSets"; names are unique per kind.
// The state lives in engine::Global, so Engine::ResetAll reads the files again on next use.
#include "engine/anim/AnimationClip.h"
#include "engine/anim/RuntimeAnimatorController.h"

#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace engine {

class AnimationLibrary {
public:
    static constexpr const char* FOLDER = "Animation";
    using ClipSet = std::vector<std::pair<std::string, std::shared_ptr<const AnimationClip>>>;

    // A controller or an override set by name; none (logged) when unknown.
    static std::shared_ptr<const RuntimeAnimatorController> Controller(const std::string& name);
    static std::shared_ptr<const AnimationClip> Clip(const std::string& name);
    // Entries in the order listed; none (logged) when unknown.
    static const ClipSet* FindClipSet(const std::string& name);

    // Adds the lists of one JSON text, as a file would (tests, tools). `source` names it in problems.
    static void AddFromText(const std::string& text, const std::string& source);
    // Every problem found while reading, as "file: text".
    static const std::vector<std::string>& Problems();
    // Reads the folder afresh, writes one line per problem, answers their number.
    static int Check(std::ostream& out);
};

}  // namespace engine
