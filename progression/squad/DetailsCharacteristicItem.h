#pragma once
// One row of the details list: a characteristic's icon, name and value.
#include "engine/Object.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace qel {

class DetailsCharacteristicItem : public engine::Component {
public:
    engine::Ref<engine::Image> iconImage;
    engine::Ref<engine::Text> nameText;
    engine::Ref<engine::Text> valueText;

    void UpdateItem(int id, float value);
};

}  // namespace qel
