// Every class a scene file can name declares each of its reference members, so none can be left
// null behind the loader's back.
#include "game/registration.h"
#include "platform/core/behaviour.h"
#include "platform/core/engine.h"
#include "platform/core/transform.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace hf {
namespace {

class DeclaresAll final : public Behaviour {
public:
    FIELDS((Ref<Transform>, target), (float, speed, 2.0f, atLeast(0)))
    STATE((Ref<GameObject>, lastSeen))
};

class ForgetsOne final : public Behaviour {
public:
    FIELDS((Ref<Transform>, target))
    Ref<Transform> forgotten; // what the census must find
};

TEST(DeclaredFields, EveryReferenceMemberOfEveryGameClassIsDeclared) {
    Engine engine;
    registerEverything(engine);
    EXPECT_THAT(engine.registry().undeclaredReferences(), testing::IsEmpty());
}

TEST(DeclaredFields, AReferenceMemberWithoutADeclarationIsFound) {
    ClassRegistry registry;
    HF_REGISTER(registry, DeclaresAll);
    HF_REGISTER(registry, ForgetsOne);
    EXPECT_THAT(
        registry.undeclaredReferences(),
        testing::ElementsAre("ForgetsOne: 1 reference member that no field declaration covers"));
}

} // namespace
} // namespace hf
