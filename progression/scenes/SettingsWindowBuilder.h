#pragma once
// The settings window's layout: option rows, the profile panel with its two change panels,
// the publisher's page buttons and the in-battle leave section.
namespace engine {
class Transform;
}  // namespace engine

namespace qel {

void BuildSettingsWindow(engine::Transform* windows);

}  // namespace qel
