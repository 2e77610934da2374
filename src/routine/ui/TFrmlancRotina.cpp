/*
 * Shows the routine-posting window: a month chooser, Lançar and Cancelar buttons, a teal panel
 * with one status row per step of the monthly run, an Esc hint and a progress bar. Lançar hands
 * the chosen month to MonthlyRun, whose events mark the rows, show the hint and relabel the cancel
 * button. The run polls the interrupted flag through LancRotinaInteraction. A running counter
 * holds back closing until every run returns. runAllMonths drives the same path once for each
 * month that AllMonthsRun picks.
 */
#include "routine/ui/TFrmlancRotina.h"

#include "data/CommonRoutines.h"
#include "data/GeneralError.h"
#include "data/Interaction.h"
#include "routine/AllMonthsRun.h"
#include "routine/MonthlyRun.h"
#include "routine/ui/LancRotinaInteraction.h"
#include "routine/ui/ResultMark.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFontDatabase>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QScopeGuard>
#include <QVBoxLayout>

namespace {

const QColor panelColour(0, 128, 128);
const QString cancelar = QStringLiteral("Cancelar");
const QString fechar = QStringLiteral("Fechar");

QLabel *whiteLabel(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, Qt::white);
    label->setPalette(palette);
    return label;
}

} // namespace

QString TFrmlancRotina::caption()
{
    return QStringLiteral("Lançamentos de Rotina...");
}

TFrmlancRotina::TFrmlancRotina(Database &db, Interaction &messages, QWidget *parent)
    : QWidget(parent), m_db(db), m_messages(messages)
{
    setObjectName(QStringLiteral("TFrmlancRotina"));
    setWindowTitle(caption());
    // The window deletes itself once closed, so no holder may use its pointer after a close is
    // accepted.
    setAttribute(Qt::WA_DeleteOnClose);
    build();
    // The interaction shares this window's progress bar and interruption flag: the first callback
    // reports progress, and the second lets a running step ask whether the user wants it to stop.
    m_interaction = std::make_unique<LancRotinaInteraction>(
        messages,
        [this](int value, int maximum) {
            // A maximum of 0 would turn the bar into a busy indicator.
            progresso->setRange(0, std::max(maximum, 1));
            progresso->setValue(value);
            progresso->show();
        },
        [this] { return m_interrupted; });
    setFocusProxy(combomes);
}

TFrmlancRotina::~TFrmlancRotina() = default;

void TFrmlancRotina::build()
{
    auto *layout = new QVBoxLayout(this);

    auto *top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("Mês:"), this));
    combomes = new QComboBox(this);
    combomes->setObjectName(QStringLiteral("combomes"));
    combomes->addItems(MonthlyRun::monthItems());
    combomes->setMaxVisibleItems(13);
    combomes->setCurrentIndex(-1);
    combomes->setMinimumWidth(160);
    top->addWidget(combomes);
    top->addSpacing(24);
    btnok = new QPushButton(QStringLiteral("Lançar"), this);
    btnok->setObjectName(QStringLiteral("btnok"));
    top->addWidget(btnok);
    btncancel = new QPushButton(cancelar, this);
    btncancel->setObjectName(QStringLiteral("btncancel"));
    top->addWidget(btncancel);
    top->addStretch();
    layout->addLayout(top);

    layout->addWidget(buildStatusPanel());

    labelesc = new QLabel(QStringLiteral("Pressione < ESC > ou clique \"Cancelar\" para interromper os lançamentos"), this);
    labelesc->setObjectName(QStringLiteral("labelesc"));
    QPalette hint = labelesc->palette();
    hint.setColor(QPalette::WindowText, QColor(0, 0, 128));
    labelesc->setPalette(hint);
    labelesc->hide();
    layout->addWidget(labelesc);

    progresso = new QProgressBar(this);
    progresso->setObjectName(QStringLiteral("progresso"));
    progresso->hide();
    layout->addWidget(progresso);
    layout->addStretch();

    connect(btnok, &QPushButton::clicked, this, &TFrmlancRotina::btnokClick);
    connect(btncancel, &QPushButton::clicked, this, &TFrmlancRotina::btncancelClick);
}

QWidget *TFrmlancRotina::buildStatusPanel()
{
    auto *panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("painel"));
    panel->setAutoFillBackground(true);
    QPalette palette = panel->palette();
    palette.setColor(QPalette::Window, panelColour);
    panel->setPalette(palette);

    auto *grid = new QGridLayout(panel);
    grid->setHorizontalSpacing(12);
    QFont captionFont = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    captionFont.setBold(true);
    QFont resultFont = font();
    resultFont.setBold(true);
    resultFont.setPixelSize(16);
    const QPixmap tick = ResultMark::pixmap(true), cross = ResultMark::pixmap(false);

    const auto &rows = MonthlyRun::statusRows();
    for (int i = 0; i < rows.size(); ++i) {
        const QString n = QString::number(i + 1);
        StatusRow row;
        // Each row's widgets are named with its 1-based number, so the first step gets legenda1,
        // imgok1, imgerro1 and resultado1.
        row.legenda = whiteLabel(CommonRoutines::completa_direita(rows[i].caption + u' ', QStringLiteral("."), 60), panel);
        row.legenda->setObjectName(QStringLiteral("legenda") + n);
        row.legenda->setFont(captionFont);
        row.imgok = new QLabel(panel);
        row.imgok->setObjectName(QStringLiteral("imgok") + n);
        row.imgok->setPixmap(tick);
        row.imgerro = new QLabel(panel);
        row.imgerro->setObjectName(QStringLiteral("imgerro") + n);
        row.imgerro->setPixmap(cross);
        row.resultado = whiteLabel(QString(), panel);
        row.resultado->setObjectName(QStringLiteral("resultado") + n);
        row.resultado->setFont(resultFont);
        row.resultado->setMinimumWidth(60);
        grid->addWidget(row.legenda, i, 0);
        // One of the two marks at a time, in the same place; rows keep their height
        // while both are hidden.
        for (QLabel *mark : {row.imgok, row.imgerro}) {
            QSizePolicy policy = mark->sizePolicy();
            policy.setRetainSizeWhenHidden(true);
            mark->setSizePolicy(policy);
            grid->addWidget(mark, i, 1);
        }
        grid->addWidget(row.resultado, i, 2);
        m_rows << row;
    }
    // The empty fourth column takes the spare width, which keeps the marks and results next to
    // their captions.
    grid->setColumnStretch(3, 1);
    limpa();
    return panel;
}

void TFrmlancRotina::limpa()
{
    for (const StatusRow &row : std::as_const(m_rows)) {
        row.imgok->hide();
        row.imgerro->hide();
        row.resultado->clear();
    }
}

void TFrmlancRotina::situacao(QLabel *imgok, QLabel *imgerro, bool result, QLabel *resultado)
{
    imgok->setVisible(result);
    imgerro->setVisible(!result);
    resultado->setText(result ? QStringLiteral("OK") : QStringLiteral("ERRO"));
}

void TFrmlancRotina::btnokClick()
{
    // An error outside the categories (the month clearing, the journal check)
    // ends the run with the program's general error message.
    try {
        // closeAfterRun runs whether the month posted or threw, so a close asked for during the
        // run still happens afterwards.
        postChosenMonth();
    } catch (const std::exception &e) {
        m_messages.message(GeneralError::text(e), GeneralError::caption(), Interaction::Icon::Error);
    }
    closeAfterRun();
}

void TFrmlancRotina::postChosenMonth()
{
    // This is a count and not a flag, because runAllMonths holds its own count around its nested
    // calls of this method. The guard undoes the count and hides the hint even when the run
    // throws.
    ++m_running;
    auto done = qScopeGuard([this] {
        --m_running;
        labelesc->hide();
    });
    // An unselected combo gives an empty item, and the button then stays enabled so the user can
    // pick a month and press again.
    const QString item = combomes->currentIndex() < 0 ? QString() : combomes->currentText();
    if (!item.isEmpty())
        btnok->setEnabled(false);

    MonthlyRun::Events events;
    // Each run clears the interruption before posting, so an earlier cancel press does not stop
    // this month.
    events.starting = [this] { m_interrupted = false; };
    events.posting = [this] { labelesc->show(); };
    // Row i reported by the run is the i-th status row built from MonthlyRun::statusRows.
    events.marked = [this](int i, bool ok) { situacao(m_rows[i].imgok, m_rows[i].imgerro, ok, m_rows[i].resultado); };
    events.postingDone = [this] {
        labelesc->hide();
        btncancel->setText(fechar);
    };
    MonthlyRun run(m_db, *m_interaction);
    switch (run.run(item, events, m_allMonths)) {
    case MonthlyRun::Outcome::NoMonth:
        combomes->showPopup();
        break;
    case MonthlyRun::Outcome::AllMonthsRequested:
        emit allMonthsRequested();
        // btnokClick's closeAfterRun then closes the window, since the count is back to zero by
        // then.
        m_closeRequested = true;
        break;
    case MonthlyRun::Outcome::Completed:
        // The next press of the cancel button closes the window.
        if (!m_allMonths)
            m_interrupted = true;
        break;
    default:
        break;
    }
}

int TFrmlancRotina::runAllMonths()
{
    int posted = 0;
    {
        ++m_running;
        auto done = qScopeGuard([this] { --m_running; });
        // Never cleared in this code, so later single-month runs also behave as part of the
        // all-months loop.
        m_allMonths = true;
        AllMonthsRun loop(m_db, *m_interaction);
        posted = loop.run([this](int index) {
            // Each month selects its item, clears the status rows and repaints before posting, so
            // the user sees which month is running.
            combomes->setCurrentIndex(index);
            limpa();
            show();
            repaint();
            postChosenMonth();
        });
    }
    // Checked only after the count drops, so a close requested during any month takes effect here.
    closeAfterRun();
    return posted;
}

void TFrmlancRotina::btncancelClick()
{
    // A second press, or a press after a completed single-month run, closes the window. The first
    // press only flags the run to stop at its next check.
    if (m_interrupted) {
        close();
        return;
    }
    m_interrupted = true;
    btncancel->setText(fechar);
}

// A close asked for while a run is on its way (the second press of the cancel
// button, or the main window closing its child) waits for the run to return.
void TFrmlancRotina::closeAfterRun()
{
    if (m_closeRequested && m_running == 0)
        close();
}

void TFrmlancRotina::closeEvent(QCloseEvent *event)
{
    // While a run is on its way, the close is refused and turned into an interruption;
    // closeAfterRun issues it again once the run unwinds.
    if (m_running > 0) {
        m_closeRequested = true;
        m_interrupted = true;
        event->ignore();
        return;
    }
    CommonRoutines::fecha_sessoes();
    event->accept();
}

void TFrmlancRotina::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        // Esc behaves exactly like a press of the cancel button, including closing on the second
        // press.
        btncancel->click();
        return;
    }
    QWidget::keyPressEvent(event);
}
