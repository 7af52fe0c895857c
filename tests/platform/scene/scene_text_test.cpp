/*
 * Pins down the text layout that scene JSON is stored in. SceneTextForm feeds small documents
 * through sceneText and compares the whole output string, so a change in spacing, line breaks or
 * number format fails a case. The plain test then walks the JSON files in the scenes and pieces
 * asset folders and expects reformattedSceneFile to find nothing to rewrite.
 */
#include "platform/scene/named_files.h"
#include "platform/scene/scene_text.h"

#include <gtest/gtest.h>

namespace hf {
namespace {

using Json = nlohmann::ordered_json;

struct FormCase {
    const char* what;
    const char* json;
    const char* text;
};

class SceneTextForm : public ::testing::TestWithParam<FormCase> {};

// Json is the ordered nlohmann type, which keeps keys as parsed; the default nlohmann::json would
// sort them before sceneText saw them.
TEST_P(SceneTextForm, WritesWhatFitsOnOneLineAndKeepsTheKeysOrder) {
    EXPECT_EQ(sceneText(Json::parse(GetParam().json)), GetParam().text);
}

// In these cases the root object and its "objects" list are broken over lines even when they would
// fit, and joining starts with the elements inside. 0.14999999999999997 comes out as 0.15 because
// both narrow to the same float, while 2.0 keeps its fraction and 3 stays an integer.
INSTANTIATE_TEST_SUITE_P(
    Cases,
    SceneTextForm,
    ::testing::Values(
        FormCase{
            "short object on a line",
            R"({"name": "a", "objects": [{"id": "b", "transform": {"position": [0, 1.5, 0]}}]})",
            "{\n  \"name\": \"a\",\n  \"objects\": [\n    {\"id\": \"b\", \"transform\": "
            "{\"position\": [0, 1.5, 0]}}\n  ]\n}\n"},
        FormCase{"float noise written as the float it loads as",
                 R"({"objects": [[0.14999999999999997, 0.1, 2.0, 3]]})",
                 "{\n  \"objects\": [\n    [0.15, 0.1, 2.0, 3]\n  ]\n}\n"},
        FormCase{
            "a long list broken, its short parts kept whole",
            R"({"objects": [{"id": "a", "names": ["aaaaaaaaaaaaaaaaaaaa", "bbbbbbbbbbbbbbbbbbbb",
                    "cccccccccccccccccccc", "dddddddddddddddddddd"], "z": {"k": 1}}]})",
            "{\n  \"objects\": [\n    {\n      \"id\": \"a\",\n      \"names\": [\n"
            "        \"aaaaaaaaaaaaaaaaaaaa\",\n        \"bbbbbbbbbbbbbbbbbbbb\",\n"
            "        \"cccccccccccccccccccc\",\n        \"dddddddddddddddddddd\"\n      ],\n"
            "      \"z\": {\"k\": 1}\n    }\n  ]\n}\n"},
        FormCase{"text with a quote and non-ASCII letters",
                 R"({"objects": [{"text": "«Да» \"yes\""}]})",
                 "{\n  \"objects\": [\n    {\"text\": \"«Да» \\\"yes\\\"\"}\n  ]\n}\n"}),
    [](const auto& info) {
        // gtest does not accept spaces or punctuation in parameter names, so those become
        // underscores; the results must still differ between cases.
        std::string name = info.param.what;
        // The cast matters because std::isalnum is undefined for a negative char.
        for (char& c : name)
            if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
        return name;
    });

// Every file people edit is in the one form, so that a hand edit or a tool's output shows up as
// its own change; `hollowfield --format-scenes` rewrites them.
TEST(SceneTextForm, EveryAssetSceneAndPieceIsWrittenSo) {
    std::vector<std::string> errors;
    for (const auto& [folder, noun] :
         {std::pair{"scenes", "scene"}, std::pair{"pieces", "piece"}}) {
        for (const auto& file :
             jsonFilesOf(std::filesystem::path(HF_ASSETS_DIR) / folder, noun, errors))
            EXPECT_FALSE(reformattedSceneFile(file, errors))
                << file << " is not formatted: run hollowfield --format-scenes";
    }
    // The streamed message is evaluated only on failure, so front() is not called on an empty
    // vector.
    EXPECT_TRUE(errors.empty()) << errors.front();
}

} // namespace
} // namespace hf
