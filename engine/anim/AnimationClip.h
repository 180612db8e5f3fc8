#pragma once
// A clip: key frames of bones' local poses, found by bone name, plus named events at set
// times. Clips are designer data (assets/Animation); they are shared and never change once
// loaded.
#include "engine/Object.h"

#include <nlohmann/json_fwd.hpp>

#include <memory>
#include <string>
#include <vector>

namespace engine {

struct AnimationEvent {
    float time = 0;  // seconds of clip time
    std::string name;
};

class AnimationClip {
public:
    struct Vector3Key {
        float time = 0;
        Vector3 value{0};
    };
    struct RotationKey {
        float time = 0;
        Quaternion value{1, 0, 0, 0};
    };
    // One bone's channels; an empty channel leaves that part of the pose alone.
    struct BoneTrack {
        std::string bone;
        std::vector<Vector3Key> position;
        std::vector<RotationKey> rotation;
        std::vector<Vector3Key> scale;
    };

    AnimationClip(std::string name, float length) : name_(std::move(name)), length_(length) {}

    const std::string& name() const { return name_; }
    float length() const { return length_; }
    const std::vector<BoneTrack>& tracks() const { return tracks_; }
    // Sorted by time; events of equal time keep their listed order.
    const std::vector<AnimationEvent>& events() const { return events_; }

    void AddTrack(BoneTrack track);
    void AddEvent(AnimationEvent e);

    // Writes track `index` at clip time `time` (clamped to the keys) into the bone's local pose.
    void SampleTrack(std::size_t index, float time, Transform& bone) const;

    // Reads {"Name", "Length", "Bones": [{"Bone", "Position"|"Rotation"|"Scale": [{"Time",
    // "Value": [x, y, z]}]}], "Events": [{"Time", "Name"}]}; rotations are Euler degrees.
    // Problems are appended as text; answers nothing when the clip cannot be made.
    static std::shared_ptr<AnimationClip> FromJson(const nlohmann::json& j, std::vector<std::string>& problems);

private:
    std::string name_;
    float length_;
    std::vector<BoneTrack> tracks_;
    std::vector<AnimationEvent> events_;
};

}  // namespace engine
