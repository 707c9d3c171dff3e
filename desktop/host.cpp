#include "desktop/host.h"

#include <fmt/format.h>
#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <future>
#include <optional>
#include <random>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>

#include "desktop/application.h"
#include "desktop/data_folder.h"
#include "desktop/log_file.h"
#include "desktop/save_notices.h"
#include "desktop/services_file.h"
#include "desktop/standins/abtest/ab_test_stand_in.h"
#include "desktop/standins/ads/ad_network_stand_in.h"
#include "desktop/standins/analytics/analytics_stand_ins.h"
#include "desktop/standins/analytics/sdk_stand_ins.h"
#include "desktop/standins/platform/dialog_layer.h"
#include "desktop/standins/platform/native_library_stand_in.h"
#include "desktop/standins/platform/platform_stand_ins.h"
#include "desktop/standins/store/store_stand_in.h"
#include "desktop/window_settings.h"
#include "engine/animation/animation_runner.h"
#include "engine/audio/audio_system.h"
#include "engine/base/application.h"
#include "engine/base/clock.h"
#include "engine/base/game_time.h"
#include "engine/base/game_timers.h"
#include "engine/base/log.h"
#include "engine/base/main_thread.h"
#include "engine/base/routine.h"
#include "engine/base/thread_pool.h"
#include "engine/input/input.h"
#include "engine/net/http_client.h"
#include "engine/particles/particle_runner.h"
#include "engine/physics/physics_world.h"
#include "engine/render/frame_drawer.h"
#include "engine/render/glyph_atlas.h"
#include "engine/render/graphics.h"
#include "engine/render/opengl_driver_load.h"
#include "engine/render/pixel_image.h"
#include "engine/render/raster_cache.h"
#include "engine/render/register_types.h"
#include "engine/render/renderer.h"
#include "engine/render/sorting_layers.h"
#include "engine/render/video.h"
#include "engine/render/window.h"
#include "engine/resources/resources.h"
#include "engine/resources/scene_source.h"
#include "engine/scene/frame_loop.h"
#include "engine/scene/world.h"
#include "engine/storage/settings_store.h"
#include "engine/tween/tween_runner.h"
#include "engine/types/type_registry.h"
#include "engine/ui/ui_system.h"
#include "game/app/game_start.h"
#include "game/app/register_types.h"
#include "game/core/window_shapes.h"
#include "modules/advertising/ads/ad_mediation_sdk.h"
#include "modules/advertising/store/store_item.h"
#include "modules/advertising/store/store_utilities.h"
#include "modules/analytics/http/http_environment.h"
#include "modules/framework/utilities/custom_gui.h"
#include "modules/platform/device_clock.h"
#include "modules/platform/platform_contracts.h"

namespace desktop {
namespace {

// A game played in a window draws anew each time it starts, as a player expects of the rivals, bots and chests of his
// races; a driven game repeats its draws, and so does any game given a seed, so that the same input gives the same
// game.
std::uint64_t SeedFor(const LaunchOptions& options, HostMode mode) {
    if (options.seed) return *options.seed;
    return mode == HostMode::Window ? std::random_device{}() : 0;
}

engine::ApplicationInfo DescribeApplication(const LaunchOptions& options, HostMode mode) {
    engine::ApplicationInfo info;
    info.identifier = kApplicationId;
    info.name = kApplicationName;
    info.version = ApplicationVersion();
    info.dataFolder = PrepareDataFolder(options.dataFolder);
    info.contentFolder = FindContentFolder(options.contentFolder);
    info.seed = SeedFor(options, mode);
    info.debug = options.debug;
    return info;
}

// A driven game writes its saves at the frames that make them, so that a replay sees each outcome at the same frame;
// a game in a window leaves the waits for the disk to a thread, so that no frame is held up by them.
engine::storage::SettingsOptions SavingFor(HostMode mode, engine::storage::SettingsOptions options) {
    options.writeOnThread = mode == HostMode::Window;
    return options;
}

// Why the game's window has nowhere to open: a video driver chosen that shows nothing, no display named at all, or
// the one named could not be reached (a display server that has gone, or one that refused the game).
std::string NoDisplayMessage() {
    if (const char* driver = std::getenv("SDL_VIDEODRIVER"); driver != nullptr && *driver != '\0') {
        return fmt::format("SDL_VIDEODRIVER chooses {}, which shows the game's window nowhere", driver);
    }
    for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY"}) {
        if (const char* named = std::getenv(variable); named != nullptr && *named != '\0') {
            return fmt::format("the display that {} names ({}) could not be opened for the game's window", variable,
                               named);
        }
    }
    return "there is no display to open the game's window on (neither DISPLAY nor WAYLAND_DISPLAY is set): start it "
           "from a desktop session";
}

// The scene on screen from the first frame until the game takes over and unloads it.
constexpr std::string_view kLoaderScene = "LoadingScene";

std::size_t WorkerCount(HostMode mode) {
    if (mode == HostMode::Driven) return 0;  // inline, so that a replay is the same game
    return std::clamp<std::size_t>(std::thread::hardware_concurrency() / 2, 1, 4);
}

// How the allocator holds the game's memory. Buffers from a quarter of a megabyte up (rasters on their way to the
// atlas, atlas pages on a software driver, sound being synthesised) come straight from the system and go back to it
// when freed. Left to itself the allocator raises that threshold each time such a buffer is freed, and from then on
// keeps freed rasters in its heaps, still resident. And it gives each thread that allocates a heap of its own, up to
// eight for each core: a software OpenGL's fifteen drawing threads, the raster workers, the sound's and the save's
// threads made 37 heaps in a race, each keeping some memory resident that it seldom uses again (3.5 MB of the race's
// peak). Every thread takes from one of two heaps instead.
struct AllocatorSettings {
    AllocatorSettings() {
        mallopt(M_MMAP_THRESHOLD, 256 * 1024);
        mallopt(M_ARENA_MAX, 2);
    }
};

// SDL starts before the save's opening and the OpenGL driver's load start their threads (see engine::StartSdl).
struct SdlStartedBeforeAnyThread {
    SdlStartedBeforeAnyThread() { engine::StartSdl(); }
};

}  // namespace

// Members are declared in the order they are built; they are taken apart in reverse.
struct Host::Parts {
    Parts(const LaunchOptions& options, HostMode mode, const engine::storage::SettingsOptions& storage)
        : startedAt(std::chrono::steady_clock::now()),
          mode(mode),
          logFile(mode == HostMode::Window ? std::make_unique<LogFile>() : nullptr),
          application(DescribeApplication(options, mode)),
          openingSettings(std::async(std::launch::async,
                                     [folder = application.dataFolder, storage = SavingFor(mode, storage)] {
                                         return engine::storage::SettingsStore::Open(folder, storage);
                                     })),
          virtualClock(static_cast<double>(options.startTime.value_or(0))),
          pool(WorkerCount(mode)),
          tweens(application.seed),
          particles(application.seed),
          openGlDriverLoad(mode == HostMode::Window && options.renderer == engine::RendererKind::OpenGl
                               ? std::make_unique<engine::OpenGlDriverLoad>()
                               : nullptr),
          video(mode == HostMode::Driven ? engine::RendererKind::Software : options.renderer) {
        // Without a display the window would open nowhere and the game would run unseen until it is killed.
        if (mode == HostMode::Window && video.headless()) throw engine::VideoError(NoDisplayMessage());
        // The content's index, written by the build beside the program, spares a lazy load the scan of its folder;
        // it is read before the window opens, so that the tuning it vouches for comes from the disk meanwhile.
        resources.emplace(application.contentFolder);
        if (auto index = ContentIndexFor(application.contentFolder)) resources->ReadIndex(*index);
        settings = openingSettings.get();
        // Only once the data folder is this copy's: a copy that is refused leaves the running one's log in place.
        if (logFile) logFile->Open(application.dataFolder);
        if (mode == HostMode::Driven) {
            if (!options.startTime) virtualClock = engine::VirtualClock(systemClock.TrueTime());
            loop.emplace(world, virtualClock);
        } else {
            loop.emplace(world, systemClock);
        }
        http.emplace(options.servicesFile ? ReadServicesFile(*options.servicesFile) : engine::net::ServiceTable{});
        desktop::standins::AbTestStandIn::Register(*http);
        if (mode == HostMode::Window) {
            windowSettings.emplace(application.dataFolder);
            const WindowSettings starting = windowSettings->StartingWindow(options);
            windowedSize = starting.size;
            windowedPlace = starting.place;
            window.emplace(engine::WindowOptions{.title = std::string(kApplicationName),
                                                 .width = starting.size.width,
                                                 .height = starting.size.height,
                                                 .place = starting.place,
                                                 .fullscreen = starting.fullscreen,
                                                 .renderer = options.renderer});
            window->SetIcon((application.contentFolder / "Art/Icon/brakkon.png").string());
            renderer.emplace(*window);
            openGlDriverLoad.reset();
        } else {
            const WindowSize size = options.size.value_or(WindowSize{});
            renderer.emplace(size.width, size.height);
        }
        renderer->SetAspectLimits(game::NarrowestWindowAspect, game::WidestWindowAspect);
        rasters.emplace(*renderer, pool, application.contentFolder);
        if (auto font = engine::GlyphAtlas::FindFont("Play-Bold.ttf")) {
            glyphs.emplace(*renderer, *font);
        } else {
            throw std::runtime_error("the game's font is missing: install the package fonts-play");
        }
        graphics.emplace(*renderer, *rasters, &*glyphs);
        ui.emplace(*graphics, input, tweens);
        input.SetDebugKeys(application.debug);
        modules::general::CustomGUI::UseDevices(&input, [this] { return graphics->viewSize(); });
        OpenContent(options.recordSound && mode == HostMode::Driven);
        modules::http::HttpEnvironment::Use(&*http, &timers);
        modules::http::HttpEnvironment::UseThreadPool(&pool);
        platform.emplace(world, *resources, *http, Clock(),
                         desktop::standins::PlatformStandInOptions{.openWebPages = mode == HostMode::Window,
                                                                   .dataFolder = application.dataFolder});
        analytics.emplace(
            application.dataFolder, Clock(), pool, [this] { quit = true; }, mode == HostMode::Driven);
        Wire();
        dialogs = &platform->dialogs();
        saveNotices.emplace(settings, *dialogs);
        InstallStore();
        ads = std::make_shared<standins::AdNetworkStandIn>(&*dialogs);
        modules::advertising::AdMediationSdk::Install(ads);
        saveNotices->ShowOpenProblem();
        StartGame();
    }

    // The game's own start; built before the first frame, so that its scripts start in that frame and the game's
    // scene loads behind it.
    void StartGame() {
        gameStart.emplace(game::GameHost{world, *loop, Clock(), settings, pool, routines, input, *ui, application,
                                         video, startedAt,
                                         [this](const std::string& title, const std::string& message) {
                                             dialogs->Show({.title = title, .message = message});
                                         },
                                         [this] { restartAsked = true; }});
        world.LoadScene(std::string(kLoaderScene));
    }

    // The game starts again in place on its settings as they are now (cleared on purpose): everything of the last
    // game goes first, so that none of its state is written back, and the cleared progress becomes the copy that a
    // damaged save falls back on, so that the old progress never returns. The outside services' stand-ins stay.
    void RestartGame() {
        restartAsked = false;
        world.Clear();
        gameStart.reset();
        settings.KeepAsCopy();
        StartGame();
        engine::log::Info("Host", "the game starts again in place");
    }

    // The test store sells the content's catalogue and dates purchases by the modules' true time.
    void InstallStore() {
        const auto* catalogue = resources->Exists("Store/StoreSettings")
                                    ? resources->Load<modules::store::StoreSettings>("Store/StoreSettings")
                                    : nullptr;
        store = std::make_shared<standins::StoreStandIn>(
            application.dataFolder, &*dialogs,
            [] {
                const auto checker = modules::store::StoreUtilities::ServerTimeChecker();
                return checker ? checker->CheckedDate() : modules::platform::DeviceClock::UtcNow();
            },
            catalogue ? standins::StoreStandIn::CatalogueOf(*catalogue)
                      : std::map<std::string, standins::StoreStandInProduct>{});
        modules::store::PurchasingPlatform::Install(store);
    }

    void OpenContent(bool recordSound) {
        engine::AddArtFileKinds(*resources);
        resources->SetChecksHeldPaths(true);  // broken art addresses in tuning get the content check's message
        engine::Resources::SetCurrent(&*resources);
        // The driver opens no sound device: the game's clock alone decides when a sound ends.
        audio.emplace(*resources, pool,
                      engine::AudioOptions{.openDevice = mode == HostMode::Window,
                                           .record = recordSound,
                                           .keepStartedKeys = mode == HostMode::Driven});
        game::RegisterContentTypes(engine::Types(), *graphics, *ui, *audio, animation, particles);
        engine::ReadSortingLayers(*resources, graphics->sortingLayers());
        // Without its tuning's root or its module services the game would wait on its loading screen for good.
        if (const auto broken = resources->BrokenEssential()) {
            engine::Resources::SetCurrent(nullptr);
            throw std::runtime_error("the game's content is broken: " + broken->ToString());
        }
        world.SetSceneSource(engine::TemplateScenes(*resources));
        const auto* physicsSettings =
            resources->Exists("PhysicsSettings")
                ? resources->Load<engine::PhysicsSettings>("PhysicsSettings")
                : nullptr;  // broken settings are reported, and the world gets the standard ones
        physics.emplace(world, physicsSettings ? *physicsSettings : engine::PhysicsSettings{});
    }

    ~Parts() {
        modules::advertising::AdMediationSdk::Install(nullptr);
        modules::store::PurchasingPlatform::Install(nullptr);
        modules::http::HttpEnvironment::Use(nullptr, nullptr);
        modules::http::HttpEnvironment::UseThreadPool(nullptr);
        RememberWindow();
        world.BroadcastQuitting();
        world.Clear();  // the scripts' last hooks still reach the drawing, the controls and the sound
        connections.clear();
        saveNotices.reset();
        settings.Commit();
        engine::Resources::SetCurrent(nullptr);
    }

    void Wire() {
        using engine::FramePhase;
        using engine::GameTime;
        connections.push_back(loop->Add(FramePhase::Input, [this](const GameTime&) {
            input.BeginFrame();
            if (window && !window->PumpEvents([this](const engine::WindowEvent& event) { Handle(event); })) {
                quit = true;
            }
        }));
        if (window) {
            loop->SetWait([this](double seconds) { WaitForNextFrame(seconds); });
            window->OnGoneAbruptly([this] {
                engine::log::Info("Host",
                                  "the window went from outside while the game was asking about it: the game "
                                  "quits at once, keeping its progress");
                RememberWindow();
                settings.Commit();
            });
        }
        ui->Attach(*loop);  // after the window's events are fed, so that the controls see this frame's touches
        connections.push_back(
            loop->Add(FramePhase::Update, [this](const GameTime& time) { audio->Update(time.unscaledDeltaTime); }));
        connections.push_back(loop->Add(FramePhase::FixedTweens, [this](const GameTime& time) {
            tweens.FixedUpdate(time.fixedDeltaTime);
            routines.FixedUpdate();
        }));
        physics->Attach(*loop);  // each fixed step: after the fixed-step tweens, then the contact callbacks
        connections.push_back(loop->Add(FramePhase::Routines, [this](const GameTime& time) {
            routines.Update(time.deltaTime, time.unscaledDeltaTime);
            timers.Tick(time.deltaTime, time.unscaledDeltaTime);
            // Polled just before the drain, so that a stand-in answers what this frame's updates asked within the
            // frame, and the awaits after its answer run in the drain.
            http->Poll(time.unscaledTime);
            mainThread.Drain();
        }));
        connections.push_back(loop->Add(FramePhase::Tweens, [this](const GameTime& time) {
            tweens.Update(time.deltaTime, time.unscaledDeltaTime);
        }));
        connections.push_back(loop->Add(FramePhase::Animation, [this](const GameTime& time) {
            animation.Update(time.deltaTime);
            particles.Update(time.deltaTime);
        }));
        // The frame that quits is not drawn: the window it would show in may be gone already.
        connections.push_back(loop->Add(FramePhase::Drawing, [this](const GameTime&) {
            if (mode == HostMode::Window && !quit) Draw();
        }));
        // The second within which a change reaches the disk is real time: a stalled frame advances the game's
        // clock by a tenth of a second at most.
        connections.push_back(loop->Add(FramePhase::Saving, [this](const GameTime&) {
            if (restartAsked) RestartGame();
            settings.CommitIfDue(Clock().Monotonic());
            RememberSettledWindow();
        }));
    }

    // Losing focus or being minimised is not going to the background: on the desktop the game keeps running.
    void Handle(engine::WindowEvent event) {
        using Kind = engine::WindowEvent::Kind;
        if (event.kind == Kind::PointerDown || event.kind == Kind::PointerMoved || event.kind == Kind::PointerUp) {
            event.position -= renderer->frameOrigin();  // the controls are placed within the frame, not the bars
        }
        input.Feed(event);
        switch (event.kind) {
            case Kind::KeyDown:
                if (event.key == "F11") {
                    NoteWindowedPlace();
                    window->ToggleFullscreen();
                    RememberWindow();
                }
                break;
            case Kind::Resized:
                if (!window->fullscreen()) {
                    windowedSize = {event.width, event.height};
                    windowChangedAt = Clock().Monotonic();
                }
                break;
            case Kind::FocusGained: world.BroadcastFocusChanged(true); break;
            case Kind::FocusLost: world.BroadcastFocusChanged(false); break;
            // A window moved, uncovered or restored is drawn again whole, still as its screen may be: the desktop
            // need not have kept its picture.
            case Kind::Moved:
                if (!window->fullscreen()) windowChangedAt = Clock().Monotonic();
                [[fallthrough]];
            case Kind::Exposed:
            case Kind::Restored: graphics->Invalidate(); break;
            default: break;
        }
    }

    // The next start opens the window as the player leaves it: in full screen or not, and at its size and place out
    // of it.
    void RememberWindow() {
        if (!windowSettings) return;
        NoteWindowedPlace();
        windowSettings->Write({.size = windowedSize, .place = windowedPlace, .fullscreen = window->fullscreen()});
    }

    // The place is read rather than followed by its events: a desktop that moves the window as it frames it tells
    // of the move before the window is put back where it opened.
    void NoteWindowedPlace() {
        if (!window->fullscreen()) windowedPlace = window->place();
    }

    // A window dragged by its edge or its title bar changes many times a second: its size and place are written once
    // they have held for a moment, so that the next start opens it so even after a crash.
    void RememberSettledWindow() {
        constexpr double kHolds = 0.5;
        if (!windowChangedAt || Clock().Monotonic() - *windowChangedAt < kHolds) return;
        windowChangedAt.reset();
        RememberWindow();
    }

    const engine::Clock& Clock() const {
        if (mode == HostMode::Driven) return virtualClock;
        return systemClock;
    }

    // Draws and presents the frame only when its picture changed, so that a still screen costs next to nothing. A
    // frame that the window was resized under is not shown: the next, made for the new size, follows at once (the new
    // size's event cuts its wait short), and is drawn whole.
    void Draw() {
        presentedThisFrame = false;
        if (!graphics->DrawFrameIfChanged()) return;
        if (!renderer->Present()) {
            graphics->Invalidate();
            return;
        }
        presentedThisFrame = true;
        const double viewPixels = double(renderer->width()) * renderer->height();
        if (viewPixels > 0) viewsRedrawn += graphics->drawer().stats().redrawnPixels / viewPixels;
        ++presents;
        NoteShownSize();
        if (!firstFrameShown) {
            firstFrameShown = true;
            const std::chrono::duration<double, std::milli> sinceStart = std::chrono::steady_clock::now() - startedAt;
            engine::log::Info("Host", fmt::format("first frame shown {:.0f} ms after start", sinceStart.count()));
        }
    }

    // A frame shown at another size than the last says so in the debug log, with its number, so that a resize from
    // outside can be seen answered by a frame of the new size.
    void NoteShownSize() {
        const std::pair size{window->width(), window->height()};
        if (size == shownSize) return;
        shownSize = size;
        engine::log::Debug("Host",
                           fmt::format("frame {} shown at {}x{}", loop->time().frameCount, size.first, size.second));
    }

    // While the picture changes, frames come at the cap. On a still screen the next frame waits for an event, which
    // cuts the wait short so that a tap is answered at once, or else for the longest frame whose time the fixed steps
    // still take whole: timers, saving and the fixed step go on, at a fifth of the frames.
    void WaitForNextFrame(double seconds) {
        if (presentedThisFrame) {
            std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
            return;
        }
        constexpr double kStillFrame = engine::GameTime::kMaxFixedStepsPerFrame * double(engine::GameTime::kFixedDelta);
        const double frameSoFar = 1.0 / loop->targetFrameRate() - seconds;
        window->WaitForEvent(std::max(seconds, kStillFrame - frameSoFar));
    }

    AllocatorSettings allocator;
    std::chrono::steady_clock::time_point startedAt;
    SdlStartedBeforeAnyThread sdlStarted;
    HostMode mode;
    // The game's own log (the driver's goes to its caller): it holds what the start says until the save is open, then
    // begins the file with it, and is kept until everything else is taken apart.
    std::unique_ptr<LogFile> logFile;
    engine::ApplicationInfo application;
    // The save is opened on a thread of its own while the video system starts, since each takes tens of
    // milliseconds of the start; the window waits for it, so that a folder in use is refused before one opens.
    std::future<engine::storage::SettingsStore> openingSettings;
    engine::storage::SettingsStore settings;
    engine::SystemClock systemClock;
    engine::VirtualClock virtualClock;
    engine::ThreadPool pool;
    engine::MainThreadQueue mainThread;
    engine::GameTimers timers;
    engine::RoutineRunner routines;
    engine::TweenRunner tweens;
    engine::AnimationRunner animation;
    engine::ParticleRunner particles;
    engine::World world;
    std::unique_ptr<engine::OpenGlDriverLoad> openGlDriverLoad;  // until the renderer is made
    engine::Video video;
    std::optional<engine::FrameLoop> loop;
    std::optional<engine::net::HttpClient> http;
    std::optional<WindowSettingsFile> windowSettings;  // in window mode
    WindowSize windowedSize;                           // the window's size when last out of full screen
    std::optional<engine::ScreenPoint> windowedPlace;  // and its place then
    std::optional<double> windowChangedAt;             // when either last changed, until they are written
    std::optional<engine::Window> window;
    std::optional<engine::Renderer> renderer;
    std::optional<engine::RasterCache> rasters;
    std::optional<engine::GlyphAtlas> glyphs;
    engine::Input input;
    std::optional<engine::Graphics> graphics;
    std::optional<engine::ui::UiSystem> ui;
    std::optional<engine::Resources> resources;
    std::optional<engine::AudioSystem> audio;     // after the resources: synthesis may still be reading recipes
    std::optional<engine::PhysicsWorld> physics;  // the world's bodies, stepped with the fixed step
    std::optional<desktop::standins::PlatformStandIns> platform;    // the phone's native side and its services
    std::optional<desktop::standins::AnalyticsStandIns> analytics;  // analytics, crash reports, attribution
    std::shared_ptr<standins::StoreStandIn> store;                  // in-app purchases
    std::shared_ptr<standins::AdNetworkStandIn> ads;                // ad mediation and consent
    // The phone's own dialogs and toasts: one layer for the program, the platform stand-ins'.
    standins::DialogLayer* dialogs = nullptr;
    std::optional<SaveNotices> saveNotices;
    std::vector<engine::Connection> connections;
    std::optional<game::GameStart> gameStart;  // the game's own start, after everything it is handed
    bool quit = false;
    bool restartAsked = false;
    bool firstFrameShown = false;
    bool presentedThisFrame = false;
    int presents = 0;
    std::pair<int, int> shownSize;  // the window's size at the last frame shown
    double viewsRedrawn = 0;        // the presented frames' pixels drawn again, in whole views
};

Host::Host(const LaunchOptions& options, HostMode mode) : Host(options, mode, engine::storage::SettingsOptions{}) {}

Host::Host(const LaunchOptions& options, HostMode mode, const engine::storage::SettingsOptions& storage)
    : parts_(std::make_unique<Parts>(options, mode, storage)) {
    engine::log::Info("Host", fmt::format("{} {} started with --seed {}", parts_->application.name,
                                          parts_->application.version, parts_->application.seed));
}

Host::~Host() = default;

int Host::Run() {
    while (!parts_->quit) parts_->loop->RunFrame();
    // A still screen is not drawn again, so the two differ by the frames that showed nothing new.
    // A frame drawn again only where it changed counts as the part of the view it drew.
    engine::log::Info("Host", fmt::format("{} frames run, {} of them drawn and shown, {:.0f} views' pixels drawn",
                                          parts_->loop->time().frameCount, parts_->presents, parts_->viewsRedrawn));
    return 0;
}

void Host::StepFrame(double seconds) { parts_->loop->StepFrame(seconds); }

void Host::Background(double seconds) {
    auto& parts = *parts_;
    parts.world.BroadcastPauseChanged(true);
    parts.audio->SetPaused(true);
    parts.settings.Commit();
    parts.virtualClock.Background(seconds);
    parts.audio->SetPaused(false);
    parts.world.BroadcastPauseChanged(false);
}

void Host::SetNetworkCut(bool cut) {
    parts_->http->SetNetworkCut(cut);
    parts_->platform->device().SetNetworkStatus(cut ? 0 : 2);  // no network, or Wi-Fi
}

int Host::presents() const { return parts_->presents; }

void Host::Resize(int width, int height) {
    parts_->renderer->ResizeOffscreen(width, height);
    parts_->graphics->Invalidate();
}

void Host::RedrawNextFrame() { parts_->graphics->Invalidate(); }

bool Host::startTakesInput() const { return parts_->gameStart->takesInput(); }

engine::PixelImage Host::Shot() {
    parts_->graphics->DrawFrame();
    return parts_->renderer->ReadPixels();
}

const engine::ApplicationInfo& Host::application() const { return parts_->application; }
engine::World& Host::world() { return parts_->world; }
engine::FrameLoop& Host::loop() { return *parts_->loop; }
engine::storage::SettingsStore& Host::settings() { return parts_->settings; }
engine::net::HttpClient& Host::http() { return *parts_->http; }
engine::TweenRunner& Host::tweens() { return parts_->tweens; }
engine::Input& Host::input() { return parts_->input; }
engine::Graphics& Host::graphics() { return *parts_->graphics; }
engine::AudioSystem& Host::audio() { return *parts_->audio; }
engine::ui::UiSystem& Host::ui() { return *parts_->ui; }
standins::DialogLayer& Host::dialogs() { return *parts_->dialogs; }
std::vector<standins::LoggedEvent> Host::TakeAnalyticsEvents() { return parts_->analytics->TakeLoggedEvents(); }

std::vector<standins::SentNotification> Host::TakeSentNotifications() {
    return parts_->platform ? parts_->platform->TakeSentNotifications() : std::vector<standins::SentNotification>{};
}
standins::AdNetworkStandIn& Host::ads() { return *parts_->ads; }
engine::VirtualClock* Host::virtualClock() {
    return parts_->mode == HostMode::Driven ? &parts_->virtualClock : nullptr;
}

}  // namespace desktop
