/*
 * Starts the program. When --shots is among the arguments, the Qt platform is switched to
 * offscreen before the application object exists. Then the locale and translations are set, the
 * command line is parsed, and the database connection is opened through the widget interaction.
 * With a connection, the main window is built from the standard catalog. A shots directory makes
 * the run take the pictures and return their result. The design option first shows the package
 * window modally. Otherwise the maximised main window runs the event loop.
 */
#include "app/ApplicationSetup.h"
#include "app/StartupOptions.h"
#include "app/ui/DiarioApplication.h"
#include "app/ui/ScreenShots.h"
#include "app/ui/TForm1.h"
#include "app/ui/TFrmPrincipalVelqa8.h"
#include "data/ConnectionSetup.h"
#include "data/Database.h"
#include "data/GeneralError.h"
#include "data/ZolvConfig.h"
#include "data/ui/WidgetInteraction.h"

#include <QDir>
#include <QTemporaryFile>
#include <cstdio>
#include <cstring>

namespace {

// Reads the raw argv because it runs before the application object is created; index 0, the
// program path, is skipped.
bool wantsShots(int argc, char **argv)
{
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--shots") == 0)
            return true;
    return false;
}

// Pictures are taken unattended on a screen of their own: no display is needed,
// and a box that would wait for a click is written to stderr instead.
void prepareShots(QTemporaryFile &screenConfig)
{
    // If the temporary file cannot be opened, the plain offscreen platform is used with Qt's own
    // default screen.
    if (screenConfig.open()) {
        // A one-screen configuration of ScreenShots::Width by ScreenShots::Height at 96 dpi and
        // device pixel ratio 1, so every picture is 1366×768 pixels.
        screenConfig.write(QStringLiteral(R"({"screens":[{"name":"shots","x":0,"y":0,"width":%1,"height":%2,)"
                                          R"("logicalDpi":96,"logicalBaseDpi":96,"dpr":1}]})")
                               .arg(ScreenShots::Width)
                               .arg(ScreenShots::Height)
                               .toUtf8());
        // Flushed so the whole JSON is on disk when Qt opens the file by name; the file exists
        // until screenConfig is destroyed at the end of main.
        screenConfig.flush();
        qputenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + screenConfig.fileName()).toLocal8Bit());
    } else {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    qputenv("DIARIO_BOXES_TO_STDERR", "1");
}

} // namespace

int main(int argc, char **argv)
{
    // Declared in main so the screen configuration file outlives the application object; the
    // XXXXXX becomes a unique suffix when the file is opened.
    QTemporaryFile screenConfig(QDir::tempPath() + QStringLiteral("/diario-screen-XXXXXX.json"));
    if (wantsShots(argc, argv))
        prepareShots(screenConfig);

    // Must come after prepareShots: QT_QPA_PLATFORM is read when the application object is
    // constructed.
    DiarioApplication app(argc, argv);
    ApplicationSetup::apply(app);
    // The program path is dropped from the arguments; the default configuration path is what the
    // ini path falls back to.
    const StartupOptions options = StartupOptions::parse(app.arguments().mid(1), ZolvConfig::defaultPath());
    if (!options.error.isEmpty()) {
        // Exit code 2 marks a bad command line, apart from the 1 of a failed connection.
        std::fprintf(stderr, "%s\n%s\n", qPrintable(options.error), qPrintable(StartupOptions::usage()));
        return 2;
    }

    WidgetInteraction ui;
    std::unique_ptr<Database> db;
    try {
        // An exception is shown as the general error box before exiting with 1; a null database
        // exits with 1 without a box here.
        db = ConnectionSetup(options.iniPath).connect(ui);
    } catch (const std::exception &e) {
        ui.message(GeneralError::text(e), GeneralError::caption(), Interaction::Icon::Error);
        return 1;
    }
    if (!db)
        return 1;

    TFrmPrincipalVelqa8 principal(*db, ui, WindowCatalog::standard());
    // The main window takes ui by reference, so ui can only be given the window as parent after
    // the window exists.
    ui.setParent(&principal);
    // In shots mode main returns take()'s 0 or 1 and never runs app.exec().
    if (!options.shotsDir.isEmpty())
        return ScreenShots(principal, options.shotsDir).take();
    if (options.design) {
        // The package window runs modally before the main window is shown, which waits until it
        // closes.
        TForm1 packages;
        packages.exec();
    }
    principal.showMaximized();
    return app.exec();
}
