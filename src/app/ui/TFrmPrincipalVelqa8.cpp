/*
 * Builds and runs the main window: a teal title strip, the group bar beside an MDI area, the menus
 * and pop-up menu from WindowCatalog, and a status bar. wireEntries connects each menu item,
 * pop-up item and group button named by a catalog entry to openEntry. openEntry either runs a
 * modal dialog or replaces the one open child window, tracked in m_child. Opening, the close
 * button, Escape and closing the program all pass through closeChild, so a child that refuses to
 * close stops each of them. The all-months run is a flag on the monthly menu action plus a
 * one-shot timer that reopens the monthly entry.
 */
#include "app/ui/TFrmPrincipalVelqa8.h"

#include "app/ApplicationSetup.h"
#include "app/DesktopCalculator.h"
#include "app/EntityName.h"
#include "app/MainCaption.h"
#include "app/ui/GroupBar.h"
#include "data/CommonRoutines.h"
#include "data/DbError.h"
#include "data/GeneralError.h"
#include "data/Interaction.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPainter>
#include <QScopeGuard>
#include <QStatusBar>
#include <QTimer>
#include <QToolButton>

namespace {

// The strip colour, the same teal as the program icon.
const QColor Teal(0, 128, 128);

// The first title has spaces around the slash; the title set after a child closes, below, has
// none.
QString initialTitle()
{
    return QStringLiteral("Diário / Razão");
}

QString resetTitle()
{
    return QStringLiteral("Diário/Razão");
}

QIcon calculatorIcon()
{
    // Drawn at run time in 20×20 pixels to match the strip buttons' icon size: a white outlined
    // body, a display bar and a 3×3 grid of keys.
    QPixmap pixmap(20, 20);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::white, 1.5));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(3.5, 1.5, 13, 17), 2, 2);
    p.fillRect(QRectF(6, 4, 8, 3.5), Qt::white);
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col)
            p.fillRect(QRectF(6 + col * 3, 9.5 + row * 2.7, 2, 1.8), Qt::white);
    return QIcon(pixmap);
}

// Every strip button is 30×30 with white text in a bold font 4 points above the default, to stand
// out on the teal strip.
QToolButton *stripButton(QWidget *parent, const QString &objectName, const QString &hint)
{
    auto *b = new QToolButton(parent);
    b->setObjectName(objectName);
    b->setToolTip(hint);
    b->setAutoRaise(true);
    b->setFixedSize(30, 30);
    b->setIconSize(QSize(20, 20));
    QFont f = b->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 4);
    b->setFont(f);
    QPalette pal = b->palette();
    pal.setColor(QPalette::ButtonText, Qt::white);
    b->setPalette(pal);
    return b;
}

// extraPoints is added to the default point size: 5 for the title, 3 for the subtitle.
QLabel *whiteLabel(QWidget *parent, const QString &objectName, bool italic, int extraPoints)
{
    auto *label = new QLabel(parent);
    label->setObjectName(objectName);
    QFont f = label->font();
    f.setBold(true);
    f.setItalic(italic);
    f.setPointSize(f.pointSize() + extraPoints);
    label->setFont(f);
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, Qt::white);
    label->setPalette(pal);
    return label;
}

// Declared ahead because addMenuItem and addMenuItems call each other for submenus.
void addMenuItems(QWidget *menu, const std::vector<MenuItem> &items);

QAction *addMenuItem(QWidget *container, const MenuItem &item)
{
    // A caption of "-" makes a separator, which is added through QMenu because QWidget has no
    // addSeparator.
    if (item.caption == u"-") {
        auto *menu = static_cast<QMenu *>(container);
        QAction *separator = menu->addSeparator();
        separator->setObjectName(item.objectName);
        return separator;
    }
    // An item without children is a plain action; its objectName is what wireEntries and
    // buildMenus look up later with findChild.
    if (item.items.empty()) {
        auto *action = new QAction(item.caption, container);
        action->setObjectName(item.objectName);
        container->addAction(action);
        return action;
    }
    auto *sub = new QMenu(item.caption, container);
    sub->setObjectName(item.objectName);
    // The submenu and its menu action carry the same name, so findChild for a QAction and for a
    // QMenu each find the one of its type.
    sub->menuAction()->setObjectName(item.objectName);
    addMenuItems(sub, item.items);
    container->addAction(sub->menuAction());
    return sub->menuAction();
}

void addMenuItems(QWidget *menu, const std::vector<MenuItem> &items)
{
    for (const MenuItem &item : items)
        addMenuItem(menu, item);
}

} // namespace

TFrmPrincipalVelqa8::TFrmPrincipalVelqa8(Database &db, Interaction &ui, WindowCatalog catalog, QWidget *parent)
    : QMainWindow(parent), m_db(db), m_ui(ui), m_catalog(std::move(catalog)),
      m_programDir(QCoreApplication::applicationDirPath())
{
    setObjectName(QStringLiteral("FrmPrincipalVelqa8"));
    // Replaced by the versioned caption in FormActivate whenever that caption is not empty.
    setWindowTitle(MainCaption::initial());
    setWindowState(Qt::WindowMaximized);

    auto *central = new QWidget(this);
    auto *column = new QVBoxLayout(central);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // The strip on top, then a row of the group bar and the MDI area, which takes all the stretch.
    column->addWidget(buildTitleStrip());
    auto *row = new QHBoxLayout;
    row->setSpacing(0);
    m_groupBar = new GroupBar(central);
    row->addWidget(m_groupBar);
    m_mdi = new QMdiArea(central);
    m_mdi->setObjectName(QStringLiteral("mdiArea"));
    m_mdi->setBackground(QColor(210, 222, 222));
    row->addWidget(m_mdi, 1);
    column->addLayout(row, 1);
    setCentralWidget(central);

    // Menus and the group bar must exist before wireEntries, which finds their actions and buttons
    // by name.
    buildMenus();
    buildGroupBar();
    buildStatusBar();

    m_timer = new QTimer(this);
    m_timer->setObjectName(QStringLiteral("Timer1"));
    // Started only by requestAllMonths and stopped on its first timeout, so it fires once per
    // request, 500 ms later.
    m_timer->setInterval(500);
    connect(m_timer, &QTimer::timeout, this, &TFrmPrincipalVelqa8::Timer1Timer);

    wireEntries();
}

TFrmPrincipalVelqa8::~TFrmPrincipalVelqa8() = default;

void TFrmPrincipalVelqa8::buildMenus()
{
    addMenuItems(menuBar(), WindowCatalog::mainMenu());
    m_popup = new QMenu(this);
    m_popup->setObjectName(QStringLiteral("PopupMenu1"));
    addMenuItems(m_popup, WindowCatalog::popupMenu());
    // Both exit items close the main window, which goes through closeEvent and so through
    // closeChild.
    for (const char *sair : {"Sair1", "Sair2"})
        connect(findChild<QAction *>(QLatin1String(sair)), &QAction::triggered, this, &QWidget::close);
}

QWidget *TFrmPrincipalVelqa8::buildTitleStrip()
{
    auto *strip = new QFrame;
    strip->setObjectName(QStringLiteral("pnlTitulo"));
    strip->setAutoFillBackground(true);
    QPalette pal = strip->palette();
    pal.setColor(QPalette::Window, Teal);
    strip->setPalette(pal);
    strip->setFixedHeight(44);

    m_hideButton = stripButton(strip, QStringLiteral("btnOcultar"), QStringLiteral("Ocultar Botões de Atalho"));
    m_hideButton->setText(QStringLiteral("«"));
    m_showButton = stripButton(strip, QStringLiteral("btnExibir"), QStringLiteral("Exibir Botões de Atalho"));
    m_showButton->setText(QStringLiteral("»"));
    // Only one of the two arrows is visible at a time; btnOcultarClick and btnExibirClick swap
    // them.
    m_showButton->hide();
    auto *calculator = stripButton(strip, QStringLiteral("btnCalculadora"), QStringLiteral("Calculadora"));
    calculator->setIcon(calculatorIcon());
    auto *close = stripButton(strip, QStringLiteral("btnFechar"), QStringLiteral("Fechar"));
    close->setText(QStringLiteral("✕"));

    m_title = whiteLabel(strip, QStringLiteral("lblTitulo"), false, 5);
    m_title->setText(initialTitle());
    m_subtitle = whiteLabel(strip, QStringLiteral("lblSubtitulo"), true, 3);
    m_subtitle->setAlignment(Qt::AlignCenter);

    auto *layout = new QHBoxLayout(strip);
    layout->setContentsMargins(6, 4, 6, 4);
    layout->setSpacing(4);
    layout->addWidget(m_hideButton);
    layout->addWidget(m_showButton);
    layout->addWidget(calculator);
    layout->addSpacing(10);
    layout->addWidget(m_title);
    // The subtitle takes the remaining width, which keeps the close button at the right edge.
    layout->addWidget(m_subtitle, 1);
    layout->addWidget(close);

    connect(m_hideButton, &QToolButton::clicked, this, &TFrmPrincipalVelqa8::btnOcultarClick);
    connect(m_showButton, &QToolButton::clicked, this, &TFrmPrincipalVelqa8::btnExibirClick);
    connect(calculator, &QToolButton::clicked, this, &TFrmPrincipalVelqa8::btnCalculadoraClick);
    connect(close, &QToolButton::clicked, this, &TFrmPrincipalVelqa8::btnFecharClick);
    return strip;
}

void TFrmPrincipalVelqa8::buildGroupBar()
{
    for (const Group &group : WindowCatalog::groupBar()) {
        const int index = m_groupBar->addGroup(group.objectName, group.caption);
        for (const GroupButton &button : group.buttons)
            m_groupBar->addButton(index, button.objectName, button.caption);
    }
}

void TFrmPrincipalVelqa8::buildStatusBar()
{
    QStatusBar *bar = statusBar();
    bar->setObjectName(QStringLiteral("StatusBar1"));
    bar->setSizeGripEnabled(false);
    auto panel = [bar](const QString &name, int width) {
        auto *label = new QLabel(bar);
        label->setObjectName(name);
        label->setFrameShape(QFrame::Panel);
        label->setFrameShadow(QFrame::Sunken);
        if (width > 0)
            label->setFixedWidth(width);
        // A width of 0 makes a stretching panel and any other width a fixed one: here 108 and 300
        // pixels, then the maker text filling the rest.
        bar->addWidget(label, width > 0 ? 0 : 1);
        return label;
    };
    panel(QStringLiteral("StatusPanel0"), 108)->setAlignment(Qt::AlignCenter);
    m_entityPanel = panel(QStringLiteral("StatusPanel1"), 300);
    panel(QStringLiteral("StatusPanel2"), 0)->setText(ApplicationSetup::makerText());
}

void TFrmPrincipalVelqa8::wireEntries()
{
    for (const WindowEntry &entry : m_catalog.entries()) {
        // An entry without a factory still has its items connected, but disabled; openEntry also
        // returns early for it.
        const bool available = bool(entry.factory);
        const QString key = entry.key;
        // The main menu item and the pop-up item open the same key; an empty pop-up name means the
        // entry has none.
        for (const QString &name : {entry.key, entry.popupItem}) {
            if (name.isEmpty())
                continue;
            auto *action = findChild<QAction *>(name);
            action->setEnabled(available);
            // key is captured by value, so the lambda holds no reference into the catalog.
            connect(action, &QAction::triggered, this, [this, key] { openEntry(key); });
        }
        if (!entry.groupButton.isEmpty()) {
            auto *button = findChild<QToolButton *>(entry.groupButton);
            button->setEnabled(available);
            connect(button, &QToolButton::clicked, this, [this, key] { openEntry(key); });
        }
    }
}

void TFrmPrincipalVelqa8::openEntry(const QString &key)
{
    // The all-months run applies only when the monthly entry opens while the indicator is 1; the
    // guard sets it back to 0 however openEntry leaves, early return and exception included, so
    // each request runs once.
    const bool allMonths = key == WindowCatalog::monthlyEntry() && allMonthsIndicator() == 1;
    auto endRun = qScopeGuard([this, allMonths] {
        if (allMonths)
            setAllMonthsIndicator(0);
    });
    // Stops a pending timer, so the entry is not opened a second time when the timer would fire.
    if (allMonths)
        m_timer->stop();
    const WindowEntry *entry = m_catalog.find(key);
    if (!entry || !entry->factory)
        return;
    WindowContext context{m_db, m_ui, *this, entry->mode};
    try {
        // Modal entries return after exec; the all-months step applies only to child windows.
        if (entry->kind == WindowEntry::Kind::Modal) {
            runModal(*entry, context);
            return;
        }
        QWidget *window = openChild(*entry, context);
        // The loop runs on the new window only when the catalog supplies one.
        if (window && allMonths && m_catalog.allMonthsRun())
            m_catalog.allMonthsRun()(window, context);
    } catch (const std::exception &e) {
        m_ui.message(GeneralError::text(e), GeneralError::caption(), Interaction::Icon::Error);
    }
}

QWidget *TFrmPrincipalVelqa8::openChild(const WindowEntry &entry, WindowContext &context)
{
    // When the current child refuses to close, nothing new opens and nullptr is returned.
    if (!closeChild())
        return nullptr;
    m_groupBar->openGroup(entry.group);
    setLabels(entry.title, entry.subtitle);
    // Painting is off while the window is built and inserted; the guard turns it back on even when
    // the factory throws.
    setUpdatesEnabled(false);
    auto resume = qScopeGuard([this] { setUpdatesEnabled(true); });
    QWidget *window = entry.factory(context);
    // Both the widget and its MDI frame delete themselves on close, so closeChild clears m_child
    // as soon as the frame closes.
    window->setAttribute(Qt::WA_DeleteOnClose);
    QMdiSubWindow *sub = m_mdi->addSubWindow(window);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    // A window that closes itself takes its frame with it. Queued: the frame may
    // itself be what is deleting the window.
    connect(window, &QObject::destroyed, sub,
            [sub] { QMetaObject::invokeMethod(sub, &QWidget::close, Qt::QueuedConnection); });
    sub->showMaximized();
    m_child = sub;
    return window;
}

void TFrmPrincipalVelqa8::runModal(const WindowEntry &entry, WindowContext &context)
{
    if (entry.setsLabels) {
        m_groupBar->openGroup(entry.group);
        setLabels(entry.title, entry.subtitle);
    }
    // The unique_ptr deletes the dialog after exec returns and also on the logic_error path;
    // WA_DeleteOnClose is off so closing does not delete it first.
    std::unique_ptr<QWidget> window(entry.factory(context));
    auto *dialog = qobject_cast<QDialog *>(window.get());
    if (!dialog)
        throw std::logic_error("A modal entry must open a QDialog.");
    window->setAttribute(Qt::WA_DeleteOnClose, false);
    dialog->exec();
}

bool TFrmPrincipalVelqa8::closeChild()
{
    // No child, or one already hidden, counts as closed.
    if (!m_child || !m_child->isVisible())
        return true;
    QMdiSubWindow *sub = m_child;
    if (!sub->close())
        return false;
    // The frame is deleted later; it must not count as open meanwhile.
    m_child = nullptr;
    return true;
}

QWidget *TFrmPrincipalVelqa8::activeChild() const
{
    // A hidden frame counts as no child; the result is the window inside the frame.
    return m_child && m_child->isVisible() ? m_child->widget() : nullptr;
}

void TFrmPrincipalVelqa8::setLabels(const QString &title, const QString &subtitle)
{
    m_title->setText(title);
    m_subtitle->setText(subtitle);
}

QString TFrmPrincipalVelqa8::titleText() const
{
    return m_title->text();
}

QString TFrmPrincipalVelqa8::subtitleText() const
{
    return m_subtitle->text();
}

int TFrmPrincipalVelqa8::allMonthsIndicator() const
{
    // The indicator is the "tag" property of the monthly action; it reads 0 when never set,
    // because an invalid QVariant converts to 0.
    return findChild<QAction *>(WindowCatalog::monthlyEntry())->property("tag").toInt();
}

void TFrmPrincipalVelqa8::setAllMonthsIndicator(int value)
{
    findChild<QAction *>(WindowCatalog::monthlyEntry())->setProperty("tag", value);
}

void TFrmPrincipalVelqa8::requestAllMonths()
{
    // Reached from the monthly window's allMonthsRequested signal; the reopen waits for the timer,
    // so it runs from a later event.
    setAllMonthsIndicator(1);
    m_timer->start();
}

void TFrmPrincipalVelqa8::Timer1Timer()
{
    m_timer->stop();
    openEntry(WindowCatalog::monthlyEntry());
}

void TFrmPrincipalVelqa8::btnFecharClick()
{
    // fecha_sessoes runs on every click, before choosing between closing the child and closing the
    // program.
    CommonRoutines::fecha_sessoes();
    if (m_child && m_child->isVisible()) {
        // The labels are reset only when the child really closed; a refused close leaves them.
        if (closeChild())
            setLabels(resetTitle(), QString());
        return;
    }
    // With no child open the button closes the whole program.
    close();
}

void TFrmPrincipalVelqa8::btnCalculadoraClick()
{
    // Only the NoneInstalled outcome shows a box; every other outcome is silent.
    if (DesktopCalculator().open() == DesktopCalculator::Outcome::NoneInstalled)
        m_ui.message(DesktopCalculator::noneInstalledMessage(), DesktopCalculator::noneInstalledCaption(),
                     Interaction::Icon::Warning);
}

void TFrmPrincipalVelqa8::btnOcultarClick()
{
    m_hideButton->hide();
    m_showButton->show();
}

void TFrmPrincipalVelqa8::btnExibirClick()
{
    m_showButton->hide();
    m_hideButton->show();
}

void TFrmPrincipalVelqa8::FormActivate()
{
    // Activation also returns after every dialog box, so this runs often and reads the entity name
    // from the database each time.
    update();
    const QString caption = MainCaption::versioned(m_programDir);
    if (!caption.isEmpty())
        setWindowTitle(caption);
    // Activation comes back after every box; a failure here would only repeat.
    try {
        m_entityPanel->setText(EntityName::read(m_db));
    } catch (const DbError &) {
        // A database error only empties the entity panel; other exceptions go on to the caller.
        m_entityPanel->clear();
    }
}

void TFrmPrincipalVelqa8::changeEvent(QEvent *event)
{
    QMainWindow::changeEvent(event);
    // Runs only when the window gains activation, not when it loses it.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        FormActivate();
}

bool TFrmPrincipalVelqa8::focusInsideChild() const
{
    // The window's own focus widget: the application's is null while another window is active.
    for (const QWidget *w = focusWidget(); w; w = w->parentWidget())
        if (qobject_cast<const QMdiSubWindow *>(w))
            return true;
    return false;
}

void TFrmPrincipalVelqa8::keyPressEvent(QKeyEvent *event)
{
    // Escape inside a child window belongs to that window.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier && !focusInsideChild()) {
        // Escape without modifiers and with focus outside any child acts as the close button: it
        // closes the child, or the program when none is open.
        btnFecharClick();
        return;
    }
    QMainWindow::keyPressEvent(event);
}

void TFrmPrincipalVelqa8::contextMenuEvent(QContextMenuEvent *event)
{
    // The pop-up opens at the click point wherever the context menu event reaches the main window.
    m_popup->popup(event->globalPos());
}

void TFrmPrincipalVelqa8::closeEvent(QCloseEvent *event)
{
    // A child that keeps unsaved work may refuse to close; the program then stays.
    if (!closeChild()) {
        // Ignoring the event keeps the program open.
        event->ignore();
        return;
    }
    event->accept();
}
