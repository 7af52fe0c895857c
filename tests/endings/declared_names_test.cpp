// The endings' scripts declare the names the scenes use.
#include "world/declared_names.h"

#include "endings/car.h"
#include "endings/electro_end.h"
#include "endings/generator.h"

namespace hf::testing {
namespace {

// Feeds the endings' three scripts to the Declares suite as parameters, each row pairing a label
// and a script factory with lists of names. The car's main list is long and partly numbered, so a
// function builds it, while the other two rows spell theirs out in place.
Names carFields() {
    Names out{"alpha",     "alpha2",    "ghost",      "car1",      "car2",
              "car3",      "carCrest1", "carCrest2",  "carCrest3", "canistra",
              "electro",   "carkey",    "end",        "PanelEnd",  "canvalsEnd",
              "player",    "cameraEnd", "anim",       "DeathText", "numberload",
              "carEngine", "loadscene", "loadscene1", "panelEnd1", "ads"};
    // The bound is inclusive and the numbers are unpadded, so this adds disable1 to disable14 and
    // no disable0: 25 names above plus 14 here make 39.
    for (int i = 1; i <= 14; ++i) out.push_back("disable" + std::to_string(i));
    return out;
}

// Each row's label becomes its test's suffix, so labels must stay unique and keep to letters,
// digits and underscores, as GoogleTest requires.
INSTANTIATE_TEST_SUITE_P(
    Endings,
    Declares,
    ::testing::Values(DeclaredNames{"car",
                                    maker<car>(),
                                    carFields(),
                                    {"repair", "alphabool", "minusAlpha"},
                                    {"repair", "zone"}},
                      DeclaredNames{"Generator",
                                    maker<Generator>(),
                                    {"alpha", "alpha2", "ghost", "GeneratorImage", "Generatorcrest",
                                     "Canistra", "drop", "mat"},
                                    {"sourse"},
                                    {"sourse", "zone"}},
                      DeclaredNames{"ElectroEnd",
                                    maker<ElectroEnd>(),
                                    {"alpha", "alpha2", "ghost", "generator", "ElectroImage",
                                     "Electrocrest", "enableElectro", "richag", "Most", "carSound",
                                     "CarAnim", "car"},
                                    {"sourse"},
                                    {"sourse", "zone"}}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace hf::testing
