/*
 * Builds a controller from designer JSON and answers lookups by name over the result. FromJson
 * works in a fixed order: parameters, then layers with their states and clips, then a second walk
 * over the same layers for default states and transitions, because each step needs the indices
 * made by the ones before. A bad entry is added to the caller's problem list and then dropped or
 * given a fallback, so one mistake does not cost the whole controller. Null comes back only when
 * the root is not an object or has no Name, so callers must look at the problems as well as the
 * pointer.
 */
#include "engine/anim/AnimatorController.h"

#include "engine/anim/AnimationClip.h"

#include <nlohmann/json.hpp>

#include <cmath>

namespace engine {

namespace {

// Puts the controller's name before each message, so one problem list can be shared by several
// reads. The list is the caller's and must outlive the reader.
struct Reader {
    std::vector<std::string>& problems;
    std::string where;
    void Problem(const std::string& text) { problems.push_back(where + ": " + text); }
};

// The match is exact and case-sensitive; nullopt leaves the reporting to the caller, which knows
// the parameter.
std::optional<AnimatorParameterKind> KindFromText(const std::string& s) {
    if (s == "Float") return AnimatorParameterKind::Float;
    if (s == "Int") return AnimatorParameterKind::Int;
    if (s == "Bool") return AnimatorParameterKind::Bool;
    if (s == "Trigger") return AnimatorParameterKind::Trigger;
    return std::nullopt;
}

std::optional<AnimatorConditionMode> ModeFromText(const std::string& s) {
    if (s == "If") return AnimatorConditionMode::If;
    if (s == "IfNot") return AnimatorConditionMode::IfNot;
    if (s == "Greater") return AnimatorConditionMode::Greater;
    if (s == "Less") return AnimatorConditionMode::Less;
    if (s == "Equals") return AnimatorConditionMode::Equals;
    if (s == "NotEqual") return AnimatorConditionMode::NotEqual;
    return std::nullopt;
}

// If and IfNot need a Bool or Trigger, Greater and Less a Float or Int, Equals and NotEqual an
// Int. A Float with Equals is refused, since computed floats seldom meet a value exactly.
bool ModeFitsKind(AnimatorConditionMode m, AnimatorParameterKind k) {
    bool flag = k == AnimatorParameterKind::Bool || k == AnimatorParameterKind::Trigger;
    switch (m) {
        case AnimatorConditionMode::If:
        case AnimatorConditionMode::IfNot: return flag;
        case AnimatorConditionMode::Greater:
        case AnimatorConditionMode::Less: return !flag;
        case AnimatorConditionMode::Equals:
        case AnimatorConditionMode::NotEqual: return k == AnimatorParameterKind::Int;
    }
    return false;
}

// A missing key and a value that is not a string both give an empty string, so one empty() test
// covers both. The library's own value() would throw on the wrong type.
std::string Text(const nlohmann::json& j, const char* key) {
    auto it = j.find(key);
    return it != j.end() && it->is_string() ? it->get<std::string>() : std::string();
}

}  // namespace

// The map's transparent comparator lets a string_view be looked up without building a std::string.
int AnimatorController::FindParameter(std::string_view name) const {
    auto it = parameterIndex_.find(name);
    return it == parameterIndex_.end() ? -1 : it->second;
}

// Scans in listed order, so of two states with one name the first is found. The index holds within
// that layer only.
int AnimatorController::FindState(int layer, std::string_view name) const {
    if (layer < 0 || layer >= static_cast<int>(layers_.size())) return -1;
    const auto& states = layers_[static_cast<std::size_t>(layer)].states;
    for (std::size_t i = 0; i < states.size(); ++i)
        if (states[i].name == name) return static_cast<int>(i);
    return -1;
}

// Keyed by the name the states use. Null also covers a clip that was named in the data but not
// found while reading.
std::shared_ptr<const AnimationClip> AnimatorController::ResolveClip(const std::string& clipName) const {
    auto it = clips_.find(clipName);
    return it == clips_.end() ? nullptr : it->second;
}

std::shared_ptr<AnimatorController> AnimatorController::FromJson(const nlohmann::json& j, const ClipLookup& clips,
                                                                 std::vector<std::string>& problems) {
    if (!j.is_object() || Text(j, "Name").empty()) {
        problems.push_back("controller without a Name");
        return nullptr;
    }
    auto c = std::make_shared<AnimatorController>(Text(j, "Name"));
    Reader r{problems, "controller \"" + c->name_ + "\""};

    // Parameters come first because speed parameters and conditions below are stored as indices
    // into this list.
    for (const auto& p : j.value("Parameters", nlohmann::json::array())) {
        AnimatorParameter param;
        param.name = p.is_object() ? Text(p, "Name") : std::string();
        auto kind = p.is_object() ? KindFromText(Text(p, "Kind")) : std::nullopt;
        if (param.name.empty() || !kind) {
            r.Problem("a parameter needs a Name and a Kind of Float, Int, Bool or Trigger");
            continue;
        }
        param.kind = *kind;
        // A Default of the wrong kind is reported but the parameter stays, with the zero or false
        // of its type. A Float takes the whole number 1, while an Int refuses 1.5.
        if (auto d = p.find("Default"); d != p.end()) {
            if (d->is_boolean() && (param.kind == AnimatorParameterKind::Bool || param.kind == AnimatorParameterKind::Trigger))
                param.defaultBool = d->get<bool>();
            else if (d->is_number() && param.kind == AnimatorParameterKind::Float)
                param.defaultFloat = d->get<float>();
            else if (d->is_number_integer() && param.kind == AnimatorParameterKind::Int)
                param.defaultInt = d->get<int>();
            else
                r.Problem("parameter \"" + param.name + "\" has a Default of the wrong kind");
        }
        // The first of two equal names wins. Adding the second to the list would leave an entry
        // that no name leads to.
        if (c->parameterIndex_.count(param.name)) {
            r.Problem("parameter \"" + param.name + "\" is listed twice");
            continue;
        }
        // The size before the push is the new parameter's index. The name must be copied into the
        // map before the move below empties it.
        c->parameterIndex_.emplace(param.name, static_cast<int>(c->parameters_.size()));
        c->parameters_.push_back(std::move(param));
    }

    const auto& layers = j.value("Layers", nlohmann::json::array());
    if (layers.empty()) r.Problem("no layers");
    // States first, so transitions may name states listed after them.
    for (const auto& l : layers) {
        AnimatorLayer layer;
        layer.name = l.is_object() ? Text(l, "Name") : std::string();
        for (const auto& s : l.value("States", nlohmann::json::array())) {
            AnimatorState st;
            st.name = s.is_object() ? Text(s, "Name") : std::string();
            if (st.name.empty()) {
                r.Problem("layer \"" + layer.name + "\" has a state without a Name");
                continue;
            }
            // A repeated name is reported, yet the state is still added: the second pass counts
            // named states and relies on each having its place here.
            for (const auto& other : layer.states)
                if (other.name == st.name) r.Problem("layer \"" + layer.name + "\" lists state \"" + st.name + "\" twice");
            st.clip = Text(s, "Clip");
            st.length = s.value("Length", 1.0f);
            st.loop = s.value("Loop", true);
            st.speed = s.value("Speed", 1.0f);
            // Written as a negation so that NaN, which fails every comparison, is caught too. The
            // fallback of 1 second keeps the length usable as a divisor.
            if (!(st.length > 0) || !std::isfinite(st.length)) {
                r.Problem("state \"" + st.name + "\": Length must be above 0");
                st.length = 1;
            }
            // A state whose clip is not found keeps the clip's name, so an override set can still
            // supply one. When several states share a clip, emplace keeps the first entry.
            if (!st.clip.empty()) {
                auto clip = clips(st.clip);
                if (!clip)
                    r.Problem("state \"" + st.name + "\": clip \"" + st.clip + "\" not found");
                else
                    c->clips_.emplace(st.clip, clip);
            }
            std::string speedParam = Text(s, "SpeedParameter");
            if (!speedParam.empty()) {
                // An unknown name or a flag parameter falls back to -1, which leaves the state
                // without a speed parameter.
                st.speedParameter = c->FindParameter(speedParam);
                if (st.speedParameter < 0 ||
                    c->parameters_[static_cast<std::size_t>(st.speedParameter)].kind == AnimatorParameterKind::Bool ||
                    c->parameters_[static_cast<std::size_t>(st.speedParameter)].kind == AnimatorParameterKind::Trigger) {
                    r.Problem("state \"" + st.name + "\": speed parameter \"" + speedParam + "\" is not a float or int parameter");
                    st.speedParameter = -1;
                }
            }
            layer.states.push_back(std::move(st));
        }
        if (layer.states.empty()) r.Problem("layer \"" + layer.name + "\" has no states");
        c->layers_.push_back(std::move(layer));
    }

    // Reads one transition of layer `li`, with `from` naming its owner in messages. One bad
    // condition drops the whole transition: with "grounded" and a misspelt "armed", keeping just
    // the first would let it fire on "grounded" alone. The loop still goes on after a bad
    // condition, so all of them are reported in one read.
    auto readTransition = [&](int li, const nlohmann::json& t, const std::string& from) -> std::optional<AnimatorTransition> {
        AnimatorTransition tr;
        std::string to = t.is_object() ? Text(t, "To") : std::string();
        tr.to = c->FindState(li, to);
        if (tr.to < 0) {
            r.Problem(from + ": transition to unknown state \"" + to + "\"");
            return std::nullopt;
        }
        bool ok = true;
        for (const auto& cj : t.value("Conditions", nlohmann::json::array())) {
            AnimatorCondition cond;
            std::string pname = cj.is_object() ? Text(cj, "Parameter") : std::string();
            cond.parameter = c->FindParameter(pname);
            // A missing Mode means If, so a condition on a Bool or Trigger needs only its
            // Parameter. On a Float or Int that same default fails the fit test below.
            auto mode = ModeFromText(cj.is_object() ? cj.value("Mode", std::string("If")) : std::string());
            if (cond.parameter < 0) {
                r.Problem(from + ": condition on unknown parameter \"" + pname + "\"");
                ok = false;
                continue;
            }
            if (!mode || !ModeFitsKind(*mode, c->parameters_[static_cast<std::size_t>(cond.parameter)].kind)) {
                r.Problem(from + ": condition on \"" + pname + "\" has a Mode that does not fit its kind");
                ok = false;
                continue;
            }
            cond.mode = *mode;
            cond.threshold = cj.value("Threshold", 0.0f);
            tr.conditions.push_back(cond);
        }
        // An ExitTime that is not a number counts as absent, and the check below then refuses the
        // transition if it has no conditions either.
        if (auto e = t.find("ExitTime"); e != t.end() && e->is_number()) tr.exitTime = e->get<float>();
        tr.offset = t.value("Offset", 0.0f);
        tr.canTransitionToSelf = t.value("CanTransitionToSelf", false);
        if (tr.conditions.empty() && !tr.exitTime) {
            // It would fire every frame and the state could never be left.
            r.Problem(from + ": transition to \"" + to + "\" has neither conditions nor an exit time");
            ok = false;
        }
        if (!ok) return std::nullopt;
        return tr;
    };

    // The second walk, made once every state has its index. Layers were added one for one above,
    // so `li` means the same layer in the JSON and in the controller.
    for (std::size_t li = 0; li < layers.size() && li < c->layers_.size(); ++li) {
        const auto& l = layers[li];
        auto& layer = c->layers_[li];
        int lix = static_cast<int>(li);
        std::string def = Text(l, "Default");
        if (!def.empty()) {
            layer.defaultState = c->FindState(lix, def);
            if (layer.defaultState < 0) {
                r.Problem("layer \"" + layer.name + "\": default state \"" + def + "\" not found");
                layer.defaultState = 0;
            }
        }
        for (const auto& t : l.value("AnyState", nlohmann::json::array()))
            if (auto tr = readTransition(lix, t, "layer \"" + layer.name + "\" any state")) layer.anyState.push_back(*tr);
        std::size_t si = 0;
        for (const auto& s : l.value("States", nlohmann::json::array())) {
            // Must skip exactly the entries the first pass skipped, or transitions land on the
            // wrong state. With states A, one without a name, and B, B is at index 1 in both
            // passes.
            if (!s.is_object() || Text(s, "Name").empty()) continue;
            auto& st = layer.states[si++];
            for (const auto& t : s.value("Transitions", nlohmann::json::array()))
                if (auto tr = readTransition(lix, t, "state \"" + st.name + "\"")) st.transitions.push_back(*tr);
        }
    }
    return c;
}

}  // namespace engine
