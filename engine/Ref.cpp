#include "engine/Ref.h"

#include "engine/detail/HandlesCut.h"

namespace engine {
namespace {
// Instance ids only grow, across resets too, so an id never names two objects in a process.
std::uint64_t NextObjectId() {
    static std::uint64_t next = 1;
    return next++;
}
// Also only grows, across resets too, so a value seen once never comes back.
std::uint64_t& CutEpoch() {
    static std::uint64_t epoch = 0;
    return epoch;
}
}  // namespace

std::uint64_t HandlesCutEpoch() { return CutEpoch(); }
void CutHandles() { ++CutEpoch(); }

Object::Object() : id_(NextObjectId()), handle_(std::make_shared<ObjectHandle>(ObjectHandle{this})) {}
Object::~Object() {
    handle_->ptr = nullptr;
    CutHandles();
}

}  // namespace engine
