/*
 * Builds every window of the program as a named factory and then runs the Qt event loop. The
 * constructor wires the parts together and calls registerWindows. That call only registers one
 * factory per window name with loader_, so no window exists until the registry loads it. run loads
 * and shows the splash, whose start-up handler calls startUp to initialise the lifecycle. In the
 * copy that keeps running, startUp also starts the remote control, OBS, the local action server
 * and the shortcuts. The destructor stops the servers and undoes the subscriptions while the
 * members are still alive.
 */
#include "app/application.h"

#include "shell/programfolder.h"
#include "shell/qtmainwindow.h"
#include "shell/qtsplash.h"
#include "presentation/qtcontroller.h"
#include "presentation/qtdisplaywindow.h"
#include "music/musicenginewindow.h"
#include "music/qtmusicpanel.h"
#include "subdisplay/qtsubdisplay.h"
#include "settingsdialog/qtsettingsdialog.h"
#include "remote/qtremotedialog.h"
#include "obs/qtobsdialog.h"
#include "platform/desktop/desktopglobalshortcuts.h"
#include "shortcuts/qtshortcutsdialog.h"
#include "tray/qtaboutdialog.h"
#include "tray/traywindow.h"
#include "windows/qt/artwork.h"
#include "windows/qt/controlfit.h"
#include "windows/qt/widgetwindow.h"
#include "windows/windownames.h"

#include <QApplication>
#include <QGuiApplication>
#include <QCoreApplication>
#include <QDir>

namespace qc {

namespace {

// The program's own help pages; the display window's banners open them.
BannerPages helpPages(FileExistence& existence)
{
    // The folder is found with existence_'s file check, and both pages sit in its "help/"
    // subfolder.
    const QString folder = sharedDataFolder(QCoreApplication::applicationDirPath(),
                                            [&](const QString& path) { return existence.fileExists(path); })
                           + QStringLiteral("help/");
    return {folder + QStringLiteral("scripts.html"), folder + QStringLiteral("preview.html")};
}

} // namespace

Application::Application(QStringList arguments, std::optional<RemoteAsk> remote,
                         std::optional<std::optional<ObsAddress>> obs)
    : arguments_(std::move(arguments)),
      tray_(quillcastIcon()),
      lifecycle_({values_, settings_, settingsFile_, script_, windows_, firstRun_, taskTimers_},
                 {singleInstance_, messages_, existence_, [this] { endProgram(); }}),
      displayHost_({[this] { registry_.ensureLoaded(windowname::kDisplay); }, [this] { windows_.restoreController(); }}),
      presentation_({script_, settings_, timers_, screen_, fonts_, existence_, pictures_, clipboard_, mediaDevice_,
                     waveSound_, displayHost_, displayHost_, windows_, windows_, windows_, windows_, windows_}),
      remoteAsk_(std::move(remote)),
      obsAsk_(std::move(obs))
{
    // The state tracker's elapsed-time lambda reads this timer, so times count from the end of
    // construction.
    sinceStart_.start();
    // This subscription is undone in the destructor.
    presentation_.subscribe(presentationState_);
    // Whenever the sub-displays change, OBS control is told. The destructor clears this handler
    // first.
    windows_.setSubDisplayHandler([this] { obsControl_.subDisplaysChanged(); });
    registerWindows();
    tray_.setMessageHandler([this](int message) { trayMessages_.onMessage(message); });
    tray_.setMenuHandler([this](TrayMenuEntry entry) { trayMessages_.onMenu(entry); });
}

Application::~Application()
{
    windows_.setSubDisplayHandler({});  // OBS's switch goes before the windows do
    remoteServer_.stop();
    obsLink_.stop();
    // shortcutControl_ holds a reference to *globalShortcuts_ (see startUp), so it has to go
    // first.
    shortcutControl_.reset();
    globalShortcuts_.reset();
    presentation_.unsubscribe(presentationState_);
    // The program has ended: windows still open go without running their closing handlers.
    registry_.abandonAll();
    // The event loop has already returned, so widgets queued with deleteLater are deleted here.
    // That happens while the members they may use still exist.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void Application::endProgram()
{
    // This makes run's exec return 0. The splash and the lifecycle both end the program through
    // this call.
    QCoreApplication::exit(0);
}

// A window that is loaded with its controls fitted to the installed faces and its load
// handler run, whose close box unloads it by name,
// and whose closing runs its two closing handlers.
template <typename Widget>
std::unique_ptr<Window> Application::manage(Widget* widget, const QString& name)
{
    // The name is captured by value, so the lambda does not depend on the caller's string.
    widget->setCloseBoxHandler([this, name] { registry_.unloadByName(name); });
    fitControls(*widget);
    widget->logic().onLoad();
    // On closing, onQueryUnload runs before onUnload.
    return std::make_unique<WidgetWindow>(widget, screen_, [widget] {
        widget->logic().onQueryUnload();
        widget->logic().onUnload();
    });
}

void Application::startUp(bool splashMinimised)
{
    const QString folder = currentProgramFolder([this](const QString& path) { return existence_.fileExists(path); });
    // The arguments are joined with single spaces into one command line.
    lifecycle_.initialize(folder, arguments_.join(u' '), QDir::currentPath(), splashMinimised);
    // Not when another copy runs: this one is ending.
    if (!values_.programFolder.isEmpty()) {
        // Each setting file lives in the program folder. The command line's request applies for
        // this run only.
        remoteControl_.start(values_.programFolder + kRemoteSettingsFileName, remoteAsk_);
        obsControl_.start(values_.programFolder + kObsSettingsFileName, obsAsk_);
        // A failing local action server is only told on the terminal, and start-up goes on.
        if (const QString trouble = localActionServer_.start(values_.programFolder); !trouble.isEmpty())
            tellOnTerminal(trouble);
        globalShortcuts_ = desktopGlobalShortcuts(QGuiApplication::desktopFileName());
        // shortcutControl_ is created only here, so it stays null when no program folder is known.
        shortcutControl_ = std::make_unique<ShortcutControl>(ShortcutControl::Parts{
            files_, messages_, *globalShortcuts_, presentation_.stepOperator(), presentationState_,
            &Application::tellOnTerminal});
        shortcutControl_->start(values_.programFolder + kShortcutSettingsFileName);
    }
}

void Application::registerWindows()
{
    // The splash bypasses manage: its close box gets no handler, its controls are not fitted, and
    // its closing runs nothing. Its handlers end the program, unload the splash, and call startUp
    // with whether the splash was minimised.
    loader_.add(windowname::kSplash, [this] {
        auto* splash = new QtSplash(screen_, timers_,
                                    {[this] { endProgram(); }, [this] { registry_.unloadByName(windowname::kSplash); },
                                     [this](bool minimised) { startUp(minimised); }});
        splash->logic().onLoad();
        return std::make_unique<WidgetWindow>(splash, screen_, [] {});
    });

    loader_.add(windowname::kMain, [this] {
        return manage(new QtMainWindow(screen_, {settings_, script_, windows_, flags_, voice_},
                                       {dialogs_, screen_, [this] { lifecycle_.shutdown(); }}),
                      windowname::kMain);
    });

    loader_.add(windowname::kAboutDialog, [this] {
        return manage(new QtAboutDialog(screen_, windows_, flags_), windowname::kAboutDialog);
    });

    loader_.add(windowname::kSettingsDialog, [this] {
        // The remote control's and OBS's dialogs open over the settings dialog, which stays as it is.
        const auto openRemote = [this] {
            // Each dialog lives on the stack with the active window as parent. exec is modal, so
            // the dialog is gone once it closes.
            QtRemoteDialog remote(remoteControl_, QApplication::activeWindow());
            remote.exec();
        };
        const auto openObs = [this] {
            QtObsDialog obs(obsControl_, obsLink_, QApplication::activeWindow());
            obs.exec();
        };
        // This is a std::function so that both branches of the ternary below have one type. While
        // shortcutControl_ is null, the dialog gets an empty function. The check happens when the
        // settings dialog is loaded, not when the button is pressed.
        const std::function<void()> openKeys = [this] {
            QtShortcutsDialog keys(*shortcutControl_, QApplication::activeWindow());
            keys.exec();
        };
        return manage(new QtSettingsDialog(screen_, {settings_, windows_, flags_, taskTimers_},
                                           {dialogs_, existence_, screen_}, {openRemote, openObs, shortcutControl_ ? openKeys : std::function<void()>()}),
                      windowname::kSettingsDialog);
    });

    for (const auto kind : {ControllerKind::Full, ControllerKind::Simple}) {
        const QString name = controllerName(kind);
        // Each controller kind is registered under its own name, with kind and name captured by
        // value.
        loader_.add(name, [this, kind, name] {
            return manage(new QtController(kind, screen_, {settings_, presentation_.engine(), windows_, flags_}), name);
        });
    }

    loader_.add(windowname::kDisplay, [this] {
        return manage(new QtDisplayWindow(screen_,
                                          {settings_, script_, windows_, presentation_.displayCommands(),
                                           presentation_.engine(), presentation_.clipboard(), displayHost_, flags_},
                                          {shell_, screen_, helpPages(existence_)}),
                      windowname::kDisplay);
    });

    for (int id = 0; id < kSubDisplayCount; ++id) {
        const QString name = windowname::subDisplay(id);
        // Sub-displays 0 to kSubDisplayCount − 1 each get a factory under their own name.
        loader_.add(name, [this, id, name] {
            SubDisplayCommands& commands = presentation_.subDisplayCommands();
            return manage(new QtSubDisplay(id, screen_,
                                           {id, settings_, windows_, flags_, commands.request(id), commands.applied(id),
                                            presentation_.subDisplays()}),
                          name);
        });
    }

    loader_.add(windowname::kMusicPanel, [this] {
        MusicCommands& commands = presentation_.musicCommands();
        return manage(new QtMusicPanel(screen_,
                                       {commands.records(), commands.staging(), presentation_.musicEngine(), windows_,
                                        flags_, presentation_.musicPanel()},
                                       timers_),
                      windowname::kMusicPanel);
    });

    // These two windows are not widgets passed through manage, so no load or closing handlers run
    // for them.
    loader_.add(windowname::kMusicEngine,
                [this] { return std::make_unique<MusicEngineWindow>(presentation_.musicEngine()); });
    loader_.add(windowname::kTrayWindow, [this] { return std::make_unique<TrayWindow>(trayIcon_); });
}

int Application::run()
{
    // The splash comes from the factory registered above. exec returns the code passed to exit.
    registry_.ensureLoaded(windowname::kSplash)->show();
    return QCoreApplication::exec();
}

} // namespace qc
