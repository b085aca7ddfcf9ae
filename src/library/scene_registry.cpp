#include "library/scene_registry.h"

#include "engine/scenes.h"

#include <memory>

namespace wh {

namespace {
class BlankScene : public engine::Scene {};
}  // namespace

void registerStandInScenes() {
    auto& manager = engine::scenes();
    if (!manager.isRegistered("scene_launch"))
        manager.registerScene("scene_launch", [] { return std::make_unique<BlankScene>(); });
}

}  // namespace wh
