// A particle definition of any bytes gives an emitter or null, never a crash; an emitter that
// is made runs and draws to the end of its life in each of its position types.

#include "FuzzScene.hpp"

#include "engine/scene/ParticleSystem.hpp"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::useAssets();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using engine::ParticleSystem;
    const std::string path = fuzz::scratchFolder() + "particles.plist";
    fuzz::writeFile(path, fuzz::bytes(data, size));
    engine::RefPtr<engine::Scene> scene = fuzz::freshScene();
    engine::RefPtr<ParticleSystem> system = ParticleSystem::create(path);
    if (!system) return 0;
    const ParticleSystem::PositionType types[] = {ParticleSystem::PositionType::FREE,
                                                  ParticleSystem::PositionType::RELATIVE,
                                                  ParticleSystem::PositionType::GROUPED};
    system->setPositionType(types[size % 3]);
    system->setAutoRemoveOnFinish(true);
    system->setPosition({360, 640});
    scene->addChild(system);
    fuzz::runFrames(40);
    engine::Director::getInstance()->reset();
    return 0;
}
