#include "engine/Ref.h"

namespace engine {
namespace {
// Instance ids only grow, across resets too, so an id never names two objects in a process.
std::uint64_t NextObjectId() {
    static std::uint64_t next = 1;
    return next++;
}
}  // namespace

Object::Object() : id_(NextObjectId()), handle_(std::make_shared<ObjectHandle>(ObjectHandle{this})) {}
Object::~Object() { handle_->ptr = nullptr; }

}  // namespace engine
