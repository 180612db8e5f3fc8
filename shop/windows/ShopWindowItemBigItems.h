#pragma once
// One cell of a pack view: an entry's icon and count.
#include "engine/Object.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace qel {

class ShopWindowItemBigItems : public engine::Component {
public:
    engine::Ref<engine::Image> backImage;
    engine::Ref<engine::Image> itemImage;
    engine::Ref<engine::Text> countText;

    void Init(int id, int count);
};

}  // namespace qel
