/*
 * Checks how a clip reference loads from JSON and how an engine gets its audio services. A name is
 * looked up in the engine's sound library, null leaves the reference empty, and other input gives
 * a single error that starts with the path passed to load. The last test runs installAudio on a
 * bare engine and then on the fixture's, which already has both services.
 */
#include "audio_fixture.h"

#include <nlohmann/json.hpp>

namespace hf::test {
namespace {

using nlohmann::json;

struct ClipCase {
    const char* value;
    const char* error; // empty: loads
};

// AudioFixture already derives from ::testing::Test, so only the parameter interface is added;
// TestWithParam would bring in Test a second time.
class ClipRefLoad : public AudioFixture, public ::testing::WithParamInterface<ClipCase> {};

TEST_P(ClipRefLoad, ResolvesNamesThroughTheLibrary) {
    auto sounds = library->findShared("broken");
    // The reference starts out holding "hum", so a load that reports success but keeps the old
    // clip shows up in the dump, above all in the null case.
    AudioClipRef ref(library->findShared("hum"));
    std::vector<std::string> errors;
    const bool ok = ref.load(json::parse(GetParam().value), SceneRefs(*scene, &engine),
                             "/objects/2/components/0/clip", errors);
    if (*GetParam().error == '\0') {
        EXPECT_TRUE(ok);
        EXPECT_TRUE(errors.empty());
        EXPECT_EQ(ref.dump(), json::parse(GetParam().value));
    } else {
        EXPECT_FALSE(ok);
        // Fatal, because the next line reads errors[0].
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_EQ(errors[0], std::string("/objects/2/components/0/clip: ") + GetParam().error);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table,
    ClipRefLoad,
    ::testing::Values(ClipCase{R"("knock")", ""},
                      ClipCase{"null", ""},
                      ClipCase{R"("nock")", "unknown sound \"nock\""},
                      ClipCase{R"("")", "unknown sound \"\""},
                      ClipCase{"7", "wrong type: expected a sound name or null, got 7"},
                      ClipCase{
                          R"({"name": "knock"})",
                          "wrong type: expected a sound name or null, got {\"name\":\"knock\"}"}));

TEST_F(AudioFixture, AClipRefWithoutASoundLibraryNamesTheProblem) {
    Engine bare;
    Scene empty(bare, "empty");
    AudioClipRef ref;
    std::vector<std::string> errors;
    EXPECT_FALSE(ref.load(json("knock"), SceneRefs(empty, &bare), "/clip", errors));
    EXPECT_EQ(errors, std::vector<std::string>{"/clip: no sound library to find \"knock\" in"});
    EXPECT_FALSE(ref);
    EXPECT_EQ(ref.dump(), json(nullptr));
}

TEST_F(AudioFixture, InstallAudioAddsWhatIsMissingOnly) {
    Engine fresh;
    installAudio(fresh, std::filesystem::path(HF_ASSETS_DIR) / "sounds");
    ASSERT_NE(fresh.service<AudioLibrary>(), nullptr);
    ASSERT_NE(fresh.service<AudioOutput>(), nullptr);
    EXPECT_NE(fresh.service<AudioLibrary>()->find("footstep"), nullptr);
    EXPECT_NE(dynamic_cast<NullAudioDevice*>(&fresh.service<AudioOutput>()->device()), nullptr);

    // This engine has its own library and device already: both stay.
    installAudio(engine, "/no/such/folder");
    // Addresses are compared, so even an equivalent replacement would fail here.
    EXPECT_EQ(engine.service<AudioLibrary>(), library);
    EXPECT_EQ(&engine.service<AudioOutput>()->device(), device);
    EXPECT_TRUE(engine.log().all().empty());
}

} // namespace
} // namespace hf::test
