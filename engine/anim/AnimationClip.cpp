/*
 * Turns JSON clip data into key-frame tracks and timed events, and blends the keys into a bone's
 * local pose. FromJson builds the clip: ReadKeys fills and sorts each channel of a bone track, and
 * AddEvent puts each event in its place by time. SampleTrack depends on that sorting, because
 * Sample finds the two keys around a time by binary search. Malformed keys, tracks and events are
 * reported as text and left out, while the rest of the clip is still read.
 */
#include "engine/anim/AnimationClip.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Index of the first key after `time`, so keys [i-1, i] hold it.
template <class Key>
std::size_t KeyAfter(const std::vector<Key>& keys, float time) {
    // A key at exactly `time` counts as before it. With keys at 0, 1, 1 and 2, time 1 gives index
    // 3, so the later of the equal keys starts the next blend and the pair makes a jump.
    auto it = std::upper_bound(keys.begin(), keys.end(), time, [](float t, const Key& k) { return t < k.time; });
    return static_cast<std::size_t>(it - keys.begin());
}

// Needs at least one key, since both ends are read unchecked; SampleTrack tests for empty channels
// first. Outside the keys the nearest end value is held.
template <class Key, class Mix>
auto Sample(const std::vector<Key>& keys, float time, Mix mix) {
    std::size_t i = KeyAfter(keys, time);
    if (i == 0) return keys.front().value;
    if (i == keys.size()) return keys.back().value;
    const Key& a = keys[i - 1];
    const Key& b = keys[i];
    float span = b.time - a.time;
    // Keys at 1 and 3 sampled at 1.5 give f = 0.5 / 2 = 0.25.
    float f = span > 0 ? (time - a.time) / span : 1.0f;
    return mix(a.value, b.value, f);
}

// On false, `out` may already hold the first numbers, so the caller must drop it.
bool ReadVector(const nlohmann::json& j, Vector3& out) {
    if (!j.is_array() || j.size() != 3) return false;
    for (int i = 0; i < 3; ++i) {
        if (!j[i].is_number()) return false;
        out[i] = j[i].get<float>();
    }
    return true;
}

// A channel that is not there is no problem and leaves `out` empty.
template <class Key, class Convert>
void ReadKeys(const nlohmann::json& track, const char* channel, const std::string& where, std::vector<Key>& out,
              std::vector<std::string>& problems, Convert convert) {
    auto it = track.find(channel);
    if (it == track.end()) return;
    if (!it->is_array()) {
        problems.push_back(where + ": " + channel + " is not a list of keys");
        return;
    }
    for (const auto& k : *it) {
        Vector3 v;
        if (!k.is_object() || !k.contains("Time") || !k["Time"].is_number() || !k.contains("Value") ||
            !ReadVector(k["Value"], v)) {
            problems.push_back(where + ": " + channel + " key needs a Time and a Value of three numbers");
            continue;
        }
        out.push_back(Key{k["Time"].get<float>(), convert(v)});
    }
    // Keys may be listed in any order. The sort is stable so that keys of equal time keep their
    // listed order, which decides the side of a jump each one is on.
    std::stable_sort(out.begin(), out.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
}

}  // namespace

void AnimationClip::AddTrack(BoneTrack track) { tracks_.push_back(std::move(track)); }

// Inserting at the upper bound puts an event after those already there with the same time.
void AnimationClip::AddEvent(AnimationEvent e) {
    auto at = std::upper_bound(events_.begin(), events_.end(), e.time,
                               [](float t, const AnimationEvent& x) { return t < x.time; });
    events_.insert(at, std::move(e));
}

// `index` is not checked and must be below the number of tracks. Each channel has its own keys and
// times.
void AnimationClip::SampleTrack(std::size_t index, float time, Transform& bone) const {
    const BoneTrack& t = tracks_[index];
    if (!t.position.empty())
        bone.setLocalPosition(Sample(t.position, time, [](Vector3 a, Vector3 b, float f) { return glm::mix(a, b, f); }));
    if (!t.rotation.empty())
        bone.setLocalRotation(Sample(t.rotation, time, [](Quaternion a, Quaternion b, float f) { return glm::slerp(a, b, f); }));
    if (!t.scale.empty())
        bone.setLocalScale(Sample(t.scale, time, [](Vector3 a, Vector3 b, float f) { return glm::mix(a, b, f); }));
}

std::shared_ptr<AnimationClip> AnimationClip::FromJson(const nlohmann::json& j, std::vector<std::string>& problems) {
    if (!j.is_object() || !j.contains("Name") || !j["Name"].is_string()) {
        problems.push_back("clip without a Name");
        return nullptr;
    }
    const std::string name = j["Name"].get<std::string>();
    const std::string where = "clip \"" + name + "\"";
    float length = j.value("Length", 0.0f);
    // Written as a negated test so that NaN fails too. The clip is still made, with length 1, so
    // that controllers naming it can find it.
    if (!(length > 0) || !std::isfinite(length)) {
        problems.push_back(where + ": Length must be above 0");
        length = 1;
    }
    auto clip = std::make_shared<AnimationClip>(name, length);
    for (const auto& b : j.value("Bones", nlohmann::json::array())) {
        if (!b.is_object() || !b.contains("Bone") || !b["Bone"].is_string()) {
            problems.push_back(where + ": a bone track without a Bone name");
            continue;
        }
        BoneTrack track;
        track.bone = b["Bone"].get<std::string>();
        const std::string at = where + " bone \"" + track.bone + "\"";
        ReadKeys(b, "Position", at, track.position, problems, [](Vector3 v) { return v; });
        ReadKeys(b, "Rotation", at, track.rotation, problems, [](Vector3 v) { return QuaternionFromEuler(v); });
        ReadKeys(b, "Scale", at, track.scale, problems, [](Vector3 v) { return v; });
        clip->AddTrack(std::move(track));
    }
    for (const auto& e : j.value("Events", nlohmann::json::array())) {
        if (!e.is_object() || !e.contains("Name") || !e["Name"].is_string() || !e.contains("Time") ||
            !e["Time"].is_number()) {
            problems.push_back(where + ": an event needs a Name and a Time");
            continue;
        }
        float time = e["Time"].get<float>();
        // Such an event is reported but still added; a time equal to the length counts as inside.
        if (time < 0 || time > length) problems.push_back(where + ": event \"" + e["Name"].get<std::string>() + "\" lies outside the clip");
        clip->AddEvent(AnimationEvent{time, e["Name"].get<std::string>()});
    }
    return clip;
}

}  // namespace engine
