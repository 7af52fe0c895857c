// The picture tour: the desktop build on SDL's offscreen driver renders the level at night from
// fixed places, and the screens over it, into PNGs in the build's tour/ folder; each picture is
// judged as a player would see it. At night a view must still show structure (no more than half of
// it within a few grey levels of black), and the thing it is about must stand out from what is
// round it. The places are found from the things they look at, by id.
#include "device_required.h"
#include "endings/car.h"
#include "frontend/menu.h"
#include "game/hollowfield.h"
#include "platform/app/command_line.h"
#include "platform/app/game.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/desktop/app/desktop_runner.h"
#include "platform/graphics/camera.h"
#include "platform/graphics/graphics_device.h"
#include "platform/graphics/mesh_renderer.h"
#include "platform/graphics/transform_matrix.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "player/fps_controller.h"
#include "screenshot.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <optional>
#include <sstream>

namespace hf {
namespace {

using test::PixelRect;
using test::Screenshot;

constexpr int kWidth = 960, kHeight = 540;
// No more of a night view than this within a few grey levels of black.
constexpr double kMostNearBlack = 0.5;
// What a view is about differs from its surroundings by at least this many grey levels.
constexpr double kLeastContrast = 12.0;
// A screen's text and marks lie at least this many grey levels off their ground.
constexpr double kLeastSpread = 40.0;

// A view of the level: the thing it is about (by id) and where the player stands to see it,
// metres from it across the ground.
struct View {
    const char* name;
    const char* subject;
    float dx, dz;
};

const View kViews[] = {
    {"road", "car", -5.0f, 6.0f},
    {"house", "house/frontDoor", 9.0f, -2.0f},
    {"well", "yard/well", 6.0f, -6.0f},
    {"barn", "barn/grate", 1.0f, -6.0f},
    {"shed", "shed/door", -7.0f, -1.0f},
    {"hut", "orchard/mound", 7.0f, -3.0f},
    {"generator shed", "genShed/door", -8.0f, -1.0f},
    {"lever", "river/lever", -4.0f, -6.0f},
};

std::filesystem::path tourFolder() {
    std::filesystem::path dir = HF_TOUR_DIR;
    std::filesystem::create_directories(dir);
    return dir;
}

class PictureTour : public ::testing::Test {
protected:
    PictureTour() { ::setenv("SDL_VIDEODRIVER", "offscreen", 1); }

    // A run of the level with the intro played and the rules closed, the enemies sent away;
    // null when there is no GL here.
    std::unique_ptr<DesktopRun> startLevel(const std::string& lang = "en",
                                           const std::string& then = "") {
        return start({"--scene", "test 2", "--lang", lang},
                     "wait 1500\npress escape\nwait 30\n" + then, 1540 + framesOf(then));
    }
    // How many frames an input file's waits take.
    static int framesOf(const std::string& input) {
        std::istringstream in(input);
        std::string word;
        int frames = 0;
        while (in >> word)
            if (word == "wait" && in >> word) frames += std::stoi(word);
        return frames;
    }
    std::unique_ptr<DesktopRun>
    start(std::vector<std::string> args, const std::string& input, int frames) {
        std::ofstream(dir_ / "input.txt") << input;
        // Each run a first start: the rules come up and the first Escape closes them.
        std::filesystem::remove(dir_ / "prefs.json");
        args.insert(args.end(),
                    {"--assets", HF_ASSETS_DIR, "--prefs", (dir_ / "prefs.json").string(),
                     "--input", (dir_ / "input.txt").string(), "--mute", "--dt", "0.0166667",
                     "--size", "960x540", "--frames", "100000"});
        auto parsed = parseCommandLine(args);
        EXPECT_EQ(parsed.error, "");
        int status = 0;
        auto run = DesktopRun::start(hollowfield(), parsed.options, err_, status);
        EXPECT_TRUE(run || status == 1) << err_.str();
        if (run)
            for (int i = 0; i < frames; ++i) run->frame();
        return run;
    }
    std::string why() const { return "no OpenGL context here: " + err_.str(); }

    static Scene& scene(DesktopRun& run) { return *run.game().engine().scene(); }
    static GameObject& object(DesktopRun& run, const std::string& id) {
        GameObject* o = scene(run).find(id);
        if (!o) throw std::runtime_error("no object " + id);
        return *o;
    }
    static void sendTheEnemiesAway(DesktopRun& run) {
        object(run, "siren").setActive(false);
        object(run, "clown").setActive(false);
    }
    // Stands the player there, facing the point (level with it, or `pitch` degrees down).
    static void standFacing(DesktopRun& run, Vec3 at, Vec3 point, std::optional<float> pitch = {}) {
        GameObject& player = object(run, "player");
        at.y = player.transform().position().y;
        player.transform().setPosition(at);
        const Vec3 eye = at + Vec3(0, 1.1f, 0);
        const Vec3 to = point - eye;
        const float yaw = glm::degrees(std::atan2(to.x, to.z));
        const float down = pitch.value_or(-glm::degrees(std::atan2(to.y, std::hypot(to.x, to.z))));
        // The controller turns the view from its own angles each frame.
        Component& controller = *player.get<FPScontroller>();
        std::vector<FieldInfo> state;
        controller.reflectState(state);
        for (FieldInfo& f : state)
            if (f.name == "_angle") *std::get<Vec2*>(f.ptr) = Vec2(down, yaw);
    }
    // The next frames' picture, saved under the tour's folder and read back.
    Screenshot shoot(DesktopRun& run, const std::string& name, int settle = 4) {
        for (int i = 0; i < settle; ++i) run.frame();
        const std::filesystem::path file = tourFolder() / (name + ".png");
        std::filesystem::remove(file);
        graphicsDevice(run.game().engine()).requestScreenshot(file);
        run.frame();
        run.frame();
        return Screenshot::load(file);
    }

    // Where the object and everything drawn under it cover the screen of the main camera.
    static std::optional<PixelRect> onScreen(DesktopRun& run, GameObject& subject) {
        Camera* camera = Camera::main(scene(run));
        if (!camera) return std::nullopt;
        const glm::mat4 clip =
            camera->projectionMatrix(float(kWidth) / kHeight) * camera->viewMatrix();
        glm::vec2 lo(1e9f), hi(-1e9f);
        bool any = false;
        std::vector<Transform*> open{&subject.transform()};
        while (!open.empty()) {
            Transform* t = open.back();
            open.pop_back();
            for (Transform* c : t->children()) open.push_back(c);
            auto* renderer = t->gameObject().get<MeshRenderer>();
            if (!renderer || !renderer->mesh || !t->gameObject().activeInHierarchy()) continue;
            const Mesh& mesh = *renderer->mesh.get();
            const glm::mat4 world = localToWorldMatrix(*t);
            for (int i = 0; i < 8; ++i) {
                const Vec3 corner(i & 1 ? mesh.boundsMax.x : mesh.boundsMin.x,
                                  i & 2 ? mesh.boundsMax.y : mesh.boundsMin.y,
                                  i & 4 ? mesh.boundsMax.z : mesh.boundsMin.z);
                const glm::vec4 p = clip * world * glm::vec4(corner, 1.0f);
                if (p.w <= 0.05f) continue;
                const glm::vec2 ndc = glm::vec2(p) / p.w;
                const glm::vec2 px((ndc.x * 0.5f + 0.5f) * kWidth, (0.5f - ndc.y * 0.5f) * kHeight);
                lo = glm::min(lo, px);
                hi = glm::max(hi, px);
                any = true;
            }
        }
        if (!any) return std::nullopt;
        PixelRect r{int(lo.x), int(lo.y), int(hi.x) + 1, int(hi.y) + 1};
        r = {std::max(r.x0, 0), std::max(r.y0, 0), std::min(r.x1, kWidth), std::min(r.y1, kHeight)};
        if (r.area() < 16) return std::nullopt;
        return r;
    }

    // Where an interface element covers the screen.
    static PixelRect onScreen(const GameObject& element) {
        const Rect r = element.get<RectTransform>()->screenRect();
        return {int(r.x), int(r.y), int(r.x + r.width), int(r.y + r.height)};
    }
    // A picture: for a view of the night, structure, and the thing it is about standing out
    // from what is round it; for a screen over the night (which may darken it as it likes), the
    // text and marks of its element standing out from their ground.
    enum class Kind { NightView, Screen };
    void
    judge(const Screenshot& shot, const std::string& name, const PixelRect& subject, Kind kind) {
        ASSERT_EQ(shot.width, kWidth) << name;
        const double dark = test::nearBlackShare(shot);
        const double contrast = kind == Kind::NightView
                                    ? test::contrastWithSurroundings(shot, subject)
                                    : double(test::spreadWithin(shot, subject));
        if (kind == Kind::NightView) {
            EXPECT_LE(dark, kMostNearBlack) << name << ": " << int(dark * 100) << "% near black";
            EXPECT_GE(contrast, kLeastContrast) << name << ": its subject against what is round it";
        } else {
            EXPECT_GE(contrast, kLeastSpread) << name << ": its text against its ground";
        }
        std::printf(
            "[ tour ] %-17s near black %3d%%, median grey %3d, subject stands out by %.0f\n",
            name.c_str(), int(dark * 100), test::medianGrey(shot), contrast);
    }

private:
    test::TempFolder dir_;
    std::ostringstream err_;
};

// Each place of the level by torchlight: structure in the dark, and the thing it is about
// readable against its surroundings.
TEST_F(PictureTour, EachPlaceOfTheLevelReadsByNight) {
    auto run = startLevel();
    if (!run) HF_DEVICE_MISSING(why());
    sendTheEnemiesAway(*run);
    for (const View& view : kViews) {
        SCOPED_TRACE(view.name);
        GameObject& subject = object(*run, view.subject);
        const Vec3 at = subject.transform().position();
        standFacing(*run, at + Vec3(view.dx, 0, view.dz), at + Vec3(0, 1.0f, 0));
        const Screenshot shot = shoot(*run, view.name);
        const std::optional<PixelRect> rect = onScreen(*run, subject);
        ASSERT_TRUE(rect) << view.subject << " is not in view";
        judge(shot, view.name, *rect, Kind::NightView);
    }
    // The moon over the barn's roof, from the yard: it hangs at the same place in the sky
    // wherever the player stands.
    const Vec3 yard = object(*run, "yard/well").transform().position() + Vec3(8, 0, -10);
    GameObject& moon = object(*run, "night/moon");
    standFacing(*run, yard, yard);
    run->frame();
    const Vec3 eye = Camera::main(scene(*run))->transform().position();
    standFacing(*run, yard, eye + (moon.transform().position() - eye) * 0.2f + Vec3(0, -6, 0));
    const Screenshot sky = shoot(*run, "moon");
    const std::optional<PixelRect> rect = onScreen(*run, moon);
    ASSERT_TRUE(rect) << "the moon is not in view";
    judge(sky, "moon", *rect, Kind::NightView);
    run->finish();
}

// The screens over the level: the pause panel in Japanese, the map on the phone, the siren close up
// and the death screen she brings.
TEST_F(PictureTour, TheScreensReadOverTheNight) {
    {
        auto run = startLevel("ja", "press escape\nwait 30\n");
        if (!run) HF_DEVICE_MISSING(why());
        GameObject& panel = object(*run, "ui/pauseBox");
        ASSERT_TRUE(panel.activeInHierarchy());
        judge(shoot(*run, "pause in Japanese"), "pause in Japanese", onScreen(panel), Kind::Screen);
        run->finish();
    }
    {
        auto run = startLevel("en", "press m\nwait 60\n");
        if (!run) HF_DEVICE_MISSING(why());
        GameObject& phone = object(*run, "ui/mapCanvas");
        ASSERT_TRUE(phone.activeInHierarchy());
        judge(shoot(*run, "map"), "map", onScreen(phone), Kind::Screen);
        run->finish();
    }
    {
        auto run = startLevel();
        if (!run) HF_DEVICE_MISSING(why());
        object(*run, "clown").setActive(false);
        GameObject& player = object(*run, "player");
        GameObject& siren = object(*run, "siren");
        const Vec3 at = player.transform().position();
        standFacing(*run, at, at + Vec3(0, 0, 10));
        siren.transform().setPosition(Vec3(at.x, 0.1f, at.z + 9.0f));
        const Screenshot close = shoot(*run, "siren", 1);
        const std::optional<PixelRect> her = onScreen(*run, siren);
        ASSERT_TRUE(her) << "the siren is not in view";
        judge(close, "siren", *her, Kind::NightView);
        for (int i = 0; i < 300 && !object(*run, "ui/deathPanel").activeInHierarchy(); ++i)
            run->frame();
        ASSERT_TRUE(object(*run, "ui/deathPanel").activeInHierarchy());
        judge(shoot(*run, "death"), "death", onScreen(object(*run, "ui/deathTitle")), Kind::Screen);
        run->finish();
    }
}

// The HUD over a place with a hint up: the take prompt of the key on the house's step, and the
// chapter's end screen once the car is mended.
TEST_F(PictureTour, TheHudAndTheChapterEndRead) {
    auto run = startLevel();
    if (!run) HF_DEVICE_MISSING(why());
    sendTheEnemiesAway(*run);
    GameObject& key = object(*run, "key");
    const Vec3 at = key.transform().position();
    standFacing(*run, at + Vec3(1.2f, 0, -1.2f), at, 40.0f);
    const Screenshot hud = shoot(*run, "hint", 20);
    GameObject& take = object(*run, "ui/keyTake");
    ASSERT_TRUE(take.activeInHierarchy() && take.get<Image>()->enabled()) << "no take hint up";
    judge(hud, "hint", onScreen(take), Kind::Screen);
    const std::optional<PixelRect> item = onScreen(*run, key);
    ASSERT_TRUE(item) << "the key is not in view";
    judge(hud, "hint's key", *item, Kind::NightView);

    object(*run, "car").get<car>()->end = 3;
    GameObject& closing = object(*run, "ui/closingScreen");
    for (int i = 0; i < 1200 && !closing.activeInHierarchy(); ++i) run->frame();
    ASSERT_TRUE(closing.activeInHierarchy());
    judge(shoot(*run, "chapter end", 30), "chapter end", onScreen(object(*run, "ui/chapterTitle")),
          Kind::Screen);
    run->finish();
}

// The main menu over the farmstead, and its loading phone; the intro from its first visible
// second: the bus's lamps coming up the road, then the scarecrow's head turning after it.
TEST_F(PictureTour, TheMenuAndTheIntroShowTheFarmstead) {
    {
        auto run = start({"--lang", "en"}, "wait 5\npress return\nwait 90\n", 100);
        if (!run) HF_DEVICE_MISSING(why());
        ASSERT_EQ(scene(*run).name(), "menu");
        const Screenshot shot = shoot(*run, "menu");
        const double dark = test::nearBlackShare(shot);
        EXPECT_LE(dark, kMostNearBlack) << "menu: " << int(dark * 100) << "% near black";
        judge(shot, "menu", onScreen(object(*run, "startButton")), Kind::Screen);
        object(*run, "menuRoot").get<menu>()->play();
        GameObject& phone = object(*run, "phone");
        for (int i = 0; i < 120 && !(phone.activeInHierarchy() && phone.get<Image>()->enabled());
             ++i)
            run->frame();
        ASSERT_TRUE(phone.activeInHierarchy() && phone.get<Image>()->enabled());
        judge(shoot(*run, "loading"), "loading", onScreen(phone), Kind::Screen);
        run->finish();
    }
    auto run = start({"--scene", "test 2", "--lang", "en"}, "", 1);
    if (!run) HF_DEVICE_MISSING(why());
    GameObject& overlay = object(*run, "ui/loadingOverlay");
    for (int i = 0; i < 1200 && overlay.activeInHierarchy(); ++i) run->frame();
    ASSERT_FALSE(overlay.activeInHierarchy()) << "the loading overlay never went";
    GameObject& bus = object(*run, "bus");
    const Screenshot first = shoot(*run, "intro", 1);
    const std::optional<PixelRect> coming = onScreen(*run, bus);
    ASSERT_TRUE(coming) << "the bus is not in the intro's first view";
    judge(first, "intro", *coming, Kind::NightView);
    const Screenshot second = shoot(*run, "intro a second on", 58);
    const std::optional<PixelRect> nearer = onScreen(*run, bus);
    ASSERT_TRUE(nearer);
    EXPECT_GT(nearer->area(), coming->area() * 3 / 2) << "the bus did not come nearer";
    judge(second, "intro a second on", *nearer, Kind::NightView);

    GameObject& head = object(*run, "scarecrowHead");
    for (int i = 0; i < 1200 && !onScreen(*run, head); ++i) run->frame();
    const std::optional<PixelRect> face = onScreen(*run, head);
    ASSERT_TRUE(face) << "the scarecrow never comes into view";
    // Then the bus leaves and the head turns after it.
    for (int i = 0; i < 120; ++i) run->frame();
    const Vec3 lookedAt = head.transform().forward();
    const Screenshot scarecrow = shoot(*run, "scarecrow", 60);
    const std::optional<PixelRect> figure = onScreen(*run, object(*run, "scarecrow"));
    ASSERT_TRUE(figure);
    judge(scarecrow, "scarecrow", *figure, Kind::NightView);
    const float turned = glm::degrees(std::acos(
        glm::clamp(glm::dot(glm::normalize(lookedAt), glm::normalize(head.transform().forward())),
                   -1.0f, 1.0f)));
    EXPECT_GT(turned, 10.0f) << "the scarecrow's head stood still";
    run->finish();
}

} // namespace
} // namespace hf
