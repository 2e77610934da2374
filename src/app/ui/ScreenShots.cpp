/*
 * Takes pictures of what the main window can show, in a fixed order: the main window, each named
 * menu, each group of the group bar, each catalog entry, the extra windows and the package window.
 * Every picture goes through save, which lets the event loop settle, grabs the widget into
 * DIR/name.png and records the name. freeName uses those recorded names to give a class shown
 * twice a suffixed file. Failures are counted and written to stderr without stopping the run, and
 * opening times go to stdout.
 */
#include "app/ui/ScreenShots.h"

#include "app/ui/GroupBar.h"
#include "app/ui/TForm1.h"
#include "app/ui/TFrmPrincipalVelqa8.h"
#include "data/GeneralError.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>
#include <cstdio>
#include <memory>

namespace {

// Lets layouts, paints and deferred closes happen before a picture.
void settle(int ms = 150)
{
    // A local event loop instead of a sleep: timers, paints and deleteLater calls queued by the
    // last step run during the wait, 150 ms by default.
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

void writeLine(const QString &line, FILE *stream)
{
    // Written as UTF-8 bytes with fwrite, so accented text reaches the stream unchanged.
    const QByteArray text = (line + u'\n').toUtf8();
    std::fwrite(text.constData(), 1, size_t(text.size()), stream);
}

void writeError(const QString &line)
{
    writeLine(line, stderr);
}

// The time a window takes to be built and painted once: what the user waits for
// after the click.
void reportOpening(const QString &className, const QElapsedTimer &clock)
{
    // Pending events run first, so the window's first paint falls inside the measured time.
    QCoreApplication::processEvents();
    // The class name is padded to 28 columns and the seconds right-aligned in 6 characters with 2
    // decimals; 1234 ms after the click prints the padded name, then "  1.23 s".
    writeLine(QStringLiteral("%1 %2 s").arg(className.leftJustified(28, u' ')).arg(double(clock.elapsed()) / 1000.0, 6, 'f', 2),
              stdout);
}

} // namespace

ScreenShots::ScreenShots(TFrmPrincipalVelqa8 &main, QString dir) : m_main(main), m_dir(std::move(dir)) {}

int ScreenShots::take()
{
    // mkpath also succeeds when the directory already exists.
    if (!QDir().mkpath(m_dir)) {
        writeError(QStringLiteral("Não é possível criar o diretório: ") + m_dir);
        return 1;
    }
    // Resized to the picture size, then maximised; settle lets the maximise and the layouts finish
    // before anything is grabbed.
    m_main.resize(Width, Height);
    m_main.showMaximized();
    settle();
    // Called by hand to fill the versioned window title and the entity panel, which otherwise wait
    // for an activation change.
    m_main.FormActivate();
    takeMainWindow();
    takeMenus();
    takeGroups();
    takeEntries();
    takeExtraWindows();
    takePackageWindow();
    // 0 only when no step called fail.
    return m_failures == 0 ? 0 : 1;
}

void ScreenShots::save(QWidget *widget, const QString &name)
{
    settle();
    const QString path = QDir(m_dir).filePath(name + QStringLiteral(".png"));
    // grab paints the widget into a pixmap; a failed save counts as a failure and the name is not
    // recorded.
    if (widget->grab().save(path))
        m_saved << name;
    else
        fail(name, QStringLiteral("não foi possível gravar ") + path);
}

void ScreenShots::fail(const QString &what, const QString &why)
{
    ++m_failures;
    writeError(what + QStringLiteral(": ") + why);
}

QString ScreenShots::freeName(const QString &className, const QString &alternative) const
{
    // Example: the first Tfrmrelatorio, from PorPeriodo1, takes the plain name, so the one from
    // PorRegistro1 is saved as Tfrmrelatorio_PorRegistro1; later clashes also use
    // className_alternative, so the alternatives must differ.
    return m_saved.contains(className) ? className + u'_' + alternative : className;
}

void ScreenShots::takeMainWindow()
{
    save(&m_main, QStringLiteral("TFrmPrincipalVelqa8"));
}

void ScreenShots::takeMenus()
{
    QList<QMenu *> menus = m_main.menuBar()->findChildren<QMenu *>();
    // The pop-up menu and its submenus follow the menu bar's menus, so each one is opened and
    // grabbed the same way.
    menus << m_main.popupMenu() << m_main.popupMenu()->findChildren<QMenu *>();
    for (QMenu *menu : menus) {
        // Menus without a name are Qt's own (the maximised child's system menu).
        if (menu->objectName().isEmpty())
            continue;
        // Every menu opens at the same point inside the main window and is hidden after its
        // picture, so the next one is shown alone.
        menu->popup(m_main.mapToGlobal(QPoint(120, 60)));
        save(menu, QStringLiteral("TFrmPrincipalVelqa8_") + menu->objectName());
        menu->hide();
    }
}

void ScreenShots::takeGroups()
{
    GroupBar *bar = m_main.groupBar();
    // The open group is remembered and restored after every page has been shown.
    const int open = bar->currentIndex();
    for (int i = 0; i < bar->count(); ++i) {
        bar->setCurrentIndex(i);
        save(bar, QStringLiteral("TFrmPrincipalVelqa8_") + bar->page(i)->objectName());
    }
    bar->setCurrentIndex(open);
}

void ScreenShots::takeEntries()
{
    for (const WindowEntry &entry : m_main.catalog().entries()) {
        // Entries without a factory are disabled in the main window and get no picture.
        if (!entry.factory)
            continue;
        QElapsedTimer clock;
        clock.start();
        // Child entries go through the main window's own openEntry, so the group bar and labels
        // change as for a user, and the picture is of the whole main window; modal entries are
        // built directly and only shown, since exec would block the run.
        if (entry.kind == WindowEntry::Kind::Child) {
            m_main.openEntry(entry.key);
            // openEntry handles its own errors, so here a missing active child is what marks a
            // window that did not open.
            if (m_main.activeChild()) {
                reportOpening(entry.className, clock);
                save(&m_main, freeName(entry.className, entry.key));
            } else {
                fail(entry.className, QStringLiteral("a janela não abriu"));
            }
            continue;
        }
        try {
            // Built with the entry's mode, so the three Tfrmrelatorio entries are shown in their
            // three modes.
            WindowContext context{m_main.database(), m_main.interaction(), m_main, entry.mode};
            takeDialog(entry.factory(context), entry.className, entry.key, &clock);
        } catch (const std::exception &e) {
            fail(entry.className, GeneralError::text(e));
        }
    }
    // The last child is closed through the close button's handler, which also resets the labels.
    if (m_main.activeChild())
        m_main.btnFecharClick();
}

void ScreenShots::takeExtraWindows()
{
    for (const ExtraWindow &extra : m_main.catalog().extraWindows()) {
        try {
            WindowContext context{m_main.database(), m_main.interaction(), m_main, QString()};
            QElapsedTimer clock;
            clock.start();
            // The alternative name is the count of pictures saved so far, which differs for every
            // extra window.
            takeDialog(extra.factory(context), extra.className, QString::number(m_saved.size()), &clock);
        } catch (const std::exception &e) {
            fail(extra.className, GeneralError::text(e));
        }
    }
}

void ScreenShots::takeDialog(QWidget *window, const QString &className, const QString &alternative,
                             const QElapsedTimer *clock)
{
    // The widget is owned here whatever its parent; WA_DeleteOnClose is turned off so no close
    // deletes it under the unique_ptr.
    std::unique_ptr<QWidget> owned(window);
    window->setAttribute(Qt::WA_DeleteOnClose, false);
    window->show();
    if (clock)
        reportOpening(className, *clock);
    save(window, freeName(className, alternative));
    window->hide();
}

void ScreenShots::takePackageWindow()
{
    // Taken without a clock, so no opening time is written for the package window.
    takeDialog(new TForm1(&m_main), QStringLiteral("TForm1"), QString());
}
