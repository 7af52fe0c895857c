// The world's scripts declare the names the scenes use.
#include "world/declared_names.h"

#include "player/crimmer_script.h"
#include "world/boxdamage.h"
#include "world/bugor.h"
#include "world/cepo4ka.h"
#include "world/comod.h"
#include "world/doski.h"
#include "world/exit_to_zone.h"
#include "world/moshki.h"
#include "world/open_door.h"
#include "world/proval_podval.h"
#include "world/sky_anchor.h"
#include "world/verevka.h"
#include "world/well.h"
#include "world/zamok.h"

namespace hf::testing {
namespace {

// Settable names shared by openDoor and openDoor2, so an edit here changes what both rows expect.
const Names kDoor{"smooth", "DoorOpen", "Gradus", "doorCloseSound", "doorLock", "doorActive", "e",
                  "sitPC",  "sound",    "zamok",  "zamokdoorOn",    "doskiOn",  "alldoski"};
// Only doorSound is also a needed component; the other three are plain state, so the door rows
// spell out their needs separately.
const Names kDoorState{"open", "opendoor", "defaultdoor", "doorSound"};
// Passed twice in each padlock row, as dump-only fields and as needs: every component listed here
// must be both shown in the dump and required on the object.
const Names kPadlockState{"zamokRig", "zamokcol", "openSound"};
// The whole settable list for Doski1 and Doski2; Doski adds three more names to it.
const Names kBoard{"Montbool", "opendoor"};
// Serves as both the dump-only list and the needs of all three boards, like the padlocks' list.
const Names kBoardState{"rig", "sourse"};
const Names kHint{"alpha", "alpha2", "ghost"};

// Takes the first list by value, so the shared constant stays as it is. Duplicates are kept, and a
// name present in both lists would fail the comparison. For example, kBoard with doska1, doska2
// and door gives five names.
Names with(Names names, const Names& more) {
    names.insert(names.end(), more.begin(), more.end());
    return names;
}

// Each row gives the name, the maker, then the settable, dump-only and needed names. Trailing
// lists left out are empty, and an empty list is still checked: SkyAnchor must declare nothing at
// all. The empty braces in the crimmer_script row hold the dump-only place so that controller
// lands among the needs. The same name may differ by class: sourse is settable in Well but
// dump-only and needed in bugor and verevka. The row's name becomes part of the test's name, so it
// must be unique and a valid identifier.
INSTANTIATE_TEST_SUITE_P(
    World,
    Declares,
    ::testing::Values(
        DeclaredNames{"openDoor", maker<openDoor>(), kDoor, kDoorState, {"doorSound"}},
        DeclaredNames{"openDoor2", maker<openDoor2>(), kDoor, kDoorState, {"doorSound"}},
        DeclaredNames{"zamok",
                      maker<zamok>(),
                      {"key", "openzamok", "lockAnim"},
                      kPadlockState,
                      kPadlockState},
        DeclaredNames{"zamok2",
                      maker<zamok2>(),
                      {"key", "openzamok", "lockAnim"},
                      kPadlockState,
                      kPadlockState},
        DeclaredNames{"cepo4ka",
                      maker<cepo4ka>(),
                      {"cepo4ka1", "zamok", "bolt", "anim"},
                      {"col", "aud"},
                      {"col", "aud"}},
        DeclaredNames{"Doski", maker<Doski>(), with(kBoard, {"doska1", "doska2", "door"}),
                      kBoardState, kBoardState},
        DeclaredNames{"Doski1", maker<Doski1>(), kBoard, kBoardState, kBoardState},
        DeclaredNames{"Doski2", maker<Doski2>(), kBoard, kBoardState, kBoardState},
        DeclaredNames{"comod",
                      maker<comod>(),
                      {"toPosition", "startPosition", "open", "opencomod", "closecomod", "comods"},
                      {"openbool"}},
        DeclaredNames{"bugor",
                      maker<bugor>(),
                      with(kHint, {"lopata", "lopataImage", "lopatacrest"}),
                      {"sourse"},
                      {"sourse"}},
        DeclaredNames{"verevka",
                      maker<verevka>(),
                      with(kHint, {"secator", "SecatorImage", "Secatorcrest", "rig2", "ver"}),
                      {"sourse"},
                      {"sourse"}},
        DeclaredNames{"Well", maker<Well>(),
                      with(kHint,
                           {"Kran1", "KranCrest1", "KranObject", "sourse", "wheel",
                            "KranAnimObject", "anim1", "anim2", "anim3", "water", "offset"})},
        DeclaredNames{"boxdamage",
                      maker<boxdamage>(),
                      {"dam", "destroy"},
                      {"damage", "box", "thisbox"},
                      {"box", "thisbox"}},
        DeclaredNames{"crimmer_script",
                      maker<crimmer_script>(),
                      {"clown", "speed", "screamer"},
                      {},
                      {"controller"}},
        DeclaredNames{"moshki", maker<moshki>(), {"speed"}},
        DeclaredNames{"exitToZone", maker<exitToZone>(), {"exitText", "a"}},
        DeclaredNames{"Proval_podval", maker<Proval_podval>(), {"pol", "pol_dirka", "startbreak"}},
        DeclaredNames{"SkyAnchor", maker<SkyAnchor>(), {}}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace hf::testing
