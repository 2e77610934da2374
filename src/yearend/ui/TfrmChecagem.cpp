/*
 * Shows the journal checks against the last closing date, together with their stored findings. The
 * constructor builds a dark date banner whose date blinks between red and aqua on a timer, one
 * status row per `JournalChecks::checks` entry, and a grid fed from `m_findings`. `btnokClick`
 * runs the checks, reporting each through `situacao`, and then reloads the findings.
 * `openFindings` keeps the model and `m_findings` matched row for row, which the grid's
 * double-click relies on. Printing loads the findings first if they were never opened, and may run
 * the checks when none are stored.
 */
#include "yearend/ui/TfrmChecagem.h"

#include "data/GeneralError.h"
#include "data/Interaction.h"
#include "data/ui/RecordGrid.h"
#include "data/ui/ScreenState.h"
#include "reports/CheckReports.h"
#include "reports/ui/ReportPreview.h"
#include "routine/ui/ResultMark.h"

#include <QFontDatabase>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// Shared by both dark panels and the result band.
const QColor panelColour(0x1f, 0x3a, 0x68);
// The two colours of the closing date, as the suite wrote them ($FFFF00 is aqua
// in its blue-green-red order).
const QColor aqua(0x00, 0xff, 0xff);
const QColor red(0xff, 0x00, 0x00);

void setTextColour(QLabel *label, const QColor &colour)
{
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, colour);
    label->setPalette(p);
}

QLabel *boldLabel(const QString &text, QWidget *parent, int grow = 0)
{
    auto *label = new QLabel(text, parent);
    QFont f = label->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + grow);
    label->setFont(f);
    setTextColour(label, Qt::white);
    return label;
}

// Like `StatusRow::darkPanel` but with no object name; the caller sets it.
QWidget *darkPanel(QWidget *parent)
{
    auto *panel = new QWidget(parent);
    panel->setAutoFillBackground(true);
    QPalette dark = panel->palette();
    dark.setColor(QPalette::Window, panelColour);
    dark.setColor(QPalette::WindowText, Qt::white);
    panel->setPalette(dark);
    return panel;
}

} // namespace

TfrmChecagem::TfrmChecagem(Database &db, Interaction &ui, QWidget *parent) : QWidget(parent), m_db(db), m_ui(ui)
{
    setObjectName(QStringLiteral("TfrmChecagem"));
    setWindowTitle(QStringLiteral("Checagem"));

    QWidget *top = darkPanel(this);
    top->setObjectName(QStringLiteral("painelData"));
    DT = boldLabel(QStringLiteral("CHECAGEM SERÁ EFETUADA ATÉ A DATA DE FINALIZAÇÃO DO DIÁRIO."), top);
    DT->setObjectName(QStringLiteral("DT"));
    // Bold and four points larger than the default font; its text is set by `FormShow`.
    DATAFINAL = boldLabel(QString(), top, 4);
    DATAFINAL->setObjectName(QStringLiteral("DATAFINAL"));
    // Red is the starting colour; `Timer1Timer` then alternates it with aqua.
    setTextColour(DATAFINAL, red);
    auto *topLayout = new QVBoxLayout(top);
    topLayout->addWidget(DT);
    topLayout->addWidget(DATAFINAL);

    auto *result = new QLabel(QStringLiteral("RESULTADO DA CHECAGEM"), this);
    result->setObjectName(QStringLiteral("Panel2"));
    result->setAlignment(Qt::AlignCenter);
    result->setAutoFillBackground(true);
    QFont bold = result->font();
    bold.setBold(true);
    result->setFont(bold);
    QPalette band = result->palette();
    band.setColor(QPalette::Window, panelColour);
    band.setColor(QPalette::WindowText, Qt::white);
    result->setPalette(band);
    result->setMinimumHeight(24);

    // Three columns, filled by `openFindings`: the description, then the optional DE and ATE
    // numbers.
    m_model = new QStandardItemModel(0, 3, this);
    m_model->setHorizontalHeaderLabels({QStringLiteral("DESCR"), QStringLiteral("DE"), QStringLiteral("ATE")});
    DBGrid1 = RecordGrid::make(m_model, this);
    // The lines are laid out in columns by blanks.
    QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    fixed.setStyleHint(QFont::Monospace);
    DBGrid1->setFont(fixed);
    // The description column takes the spare width; the number columns keep their size.
    DBGrid1->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    DBGrid1->setWordWrap(false);

    btnimprime = new QPushButton(QStringLiteral("Im&primir"), this);
    btnimprime->setObjectName(QStringLiteral("btnimprime"));
    btnok = new QPushButton(QStringLiteral("Checar"), this);
    btnok->setObjectName(QStringLiteral("btnok"));
    btncancel = new QPushButton(QStringLiteral("Cancelar"), this);
    btncancel->setObjectName(QStringLiteral("btncancel"));
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(btnimprime);
    buttons->addStretch(1);
    buttons->addWidget(btnok);
    buttons->addWidget(btncancel);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(top);
    layout->addWidget(statusPanel());
    layout->addWidget(result);
    layout->addWidget(DBGrid1, 1);
    layout->addLayout(buttons);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    // Every 300 ms the date changes colour, so a full red-aqua cycle takes 600 ms; the timer runs
    // for the life of the window.
    Timer1->setInterval(300);
    connect(Timer1, &QTimer::timeout, this, &TfrmChecagem::Timer1Timer);
    Timer1->start();

    connect(btnok, &QPushButton::clicked, this, &TfrmChecagem::btnokClick);
    connect(btncancel, &QPushButton::clicked, this, &QWidget::close);
    connect(btnimprime, &QPushButton::clicked, this, &TfrmChecagem::btnimprimeClick);
    connect(DBGrid1, &QTableView::doubleClicked, this, &TfrmChecagem::DBGrid1DblClick);
}

TfrmChecagem::~TfrmChecagem() = default;

QWidget *TfrmChecagem::statusPanel()
{
    QWidget *panel = darkPanel(this);
    panel->setObjectName(QStringLiteral("painel"));
    auto *grid = new QGridLayout(panel);
    grid->setColumnStretch(0, 1);
    const QPixmap tick = ResultMark::pixmap(true), cross = ResultMark::pixmap(false);
    int row = 0;
    for (JournalChecks::Check check : JournalChecks::checks) {
        // Object names count from 1: the first check gets Label1, SITU1, V1 and X1.
        const QString n = QString::number(row + 1);
        auto *caption = boldLabel(JournalChecks::caption(check), panel);
        caption->setObjectName(QStringLiteral("Label") + n);
        auto *status = boldLabel(QString(), panel);
        status->setObjectName(QStringLiteral("SITU") + n);
        status->setMinimumWidth(150);
        auto *v = new QLabel(panel);
        v->setObjectName(QStringLiteral("V") + n);
        v->setPixmap(tick);
        v->hide();
        auto *x = new QLabel(panel);
        x->setObjectName(QStringLiteral("X") + n);
        x->setPixmap(cross);
        x->hide();
        grid->addWidget(caption, row, 0);
        grid->addWidget(status, row, 1);
        grid->addWidget(v, row, 2);
        grid->addWidget(x, row, 3);
        // Appended in the order of `JournalChecks::checks`, so a check's position in that list is
        // its index here.
        m_rows.append({status, v, x});
        ++row;
    }
    return panel;
}

void TfrmChecagem::situacao(JournalChecks::Check check, int status)
{
    // The position of `check` in `JournalChecks::checks` picks the row that `statusPanel` built
    // for it.
    const int index = int(std::find(JournalChecks::checks.begin(), JournalChecks::checks.end(), check) - JournalChecks::checks.begin());
    const StatusRow &row = m_rows[index];
    // Clean shows the tick, and Found and Failed show the cross; any other status only sets the
    // text and hides both marks.
    const bool shown = status == JournalChecks::Clean || status == JournalChecks::Found || status == JournalChecks::Failed;
    row.status->setText(JournalChecks::statusText(status));
    row.tick->setVisible(status == JournalChecks::Clean);
    row.cross->setVisible(shown && status != JournalChecks::Clean);
}

void TfrmChecagem::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (m_shown)
        return;
    m_shown = true;
    // After the window is on screen, so that its warning has it behind.
    QTimer::singleShot(0, this, &TfrmChecagem::FormShow);
}

void TfrmChecagem::showError(const std::exception &error)
{
    m_ui.message(GeneralError::text(error), GeneralError::caption(), Interaction::Icon::Error);
}

void TfrmChecagem::Timer1Timer()
{
    // Flips between 0 and 1 on each tick: 1 paints the date aqua, 0 paints it red.
    m_timerTag = m_timerTag == 0 ? 1 : 0;
    setTextColour(DATAFINAL, m_timerTag == 1 ? aqua : red);
}

bool TfrmChecagem::openFindings()
{
    try {
        // On a failed read nothing below runs: the grid, `m_findings` and `m_findingsOpen` keep
        // their earlier state, and the call returns false.
        m_findings = JournalChecks::stored(m_db);
    } catch (const std::exception &e) {
        showError(e);
        return false;
    }
    // The model is rebuilt from scratch, so its rows match `m_findings` one for one and in the
    // same order.
    m_model->removeRows(0, m_model->rowCount());
    for (const JournalChecks::Finding &f : std::as_const(m_findings)) {
        // An absent number shows as an empty cell.
        const auto number = [](const std::optional<int> &n) { return new QStandardItem(n ? QString::number(*n) : QString()); };
        m_model->appendRow({new QStandardItem(f.descr), number(f.de), number(f.ate)});
    }
    m_findingsOpen = true;
    return true;
}

void TfrmChecagem::FormShow()
{
    std::optional<QDate> last;
    try {
        // A failed read is reported but not fatal: the window goes on as if there were no closing
        // date.
        last = JournalChecks::lastClosingDate(m_db);
    } catch (const std::exception &e) {
        showError(e);
    }
    DATAFINAL->setText(JournalChecks::closingDateCaption() +
                       (last ? last->toString(QStringLiteral("dd/MM/yyyy")) : QString()));
    ScreenState::libera_tela(this);
    btnimprime->setEnabled(true);
    // The return value is not needed here; a failed read has already shown its error.
    openFindings();
    // Checar stays disabled from here on, while Imprimir stays enabled.
    if (!last) {
        m_ui.message(JournalChecks::noClosingMessage(), GeneralError::caption(), Interaction::Icon::Warning);
        btnok->setEnabled(false);
    }
}

void TfrmChecagem::btnokClick()
{
    // A new checker for each click; when `run` returns false, the window is left unchanged.
    JournalChecks checks(m_db, m_ui);
    bool ran = false;
    try {
        ran = checks.run([this](JournalChecks::Check check, int status) {
            situacao(check, status);
            repaint();
        });
    } catch (const std::exception &e) {
        // After an error the buttons are untouched, so Checar can be pressed again.
        showError(e);
        return;
    }
    if (!ran)
        return;
    btnok->setEnabled(false);
    btncancel->setText(QStringLiteral("Fechar"));
    btnimprime->setEnabled(true);
    // Reloads the grid from the findings now stored.
    openFindings();
    m_ui.message(JournalChecks::doneMessage(), GeneralError::caption(), Interaction::Icon::Information);
}

void TfrmChecagem::btnimprimeClick()
{
    // Short-circuits in order: if the findings are already open, control skips straight to the
    // empty test; otherwise they are loaded, and the checks run first only if the load worked, no
    // findings are stored and Checar is still enabled.
    if (!m_findingsOpen && openFindings() && m_findings.isEmpty() && btnok->isEnabled())
        btnokClick();
    // Example: the findings were never loaded, none are stored and Checar is enabled, so the
    // checks run; if they still store none, this message appears instead of a report.
    if (m_findings.isEmpty()) {
        m_ui.message(JournalChecks::nothingToPrintMessage(), GeneralError::caption(), Interaction::Icon::Information);
        return;
    }
    // The report reads the findings from the database, not from `m_findings`.
    ReportPreview::run(this, [this] { return CheckReports::findings(m_db); });
}

void TfrmChecagem::DBGrid1DblClick()
{
    // The grid's current row indexes `m_findings`, which `openFindings` keeps in the same order as
    // the grid.
    const int row = DBGrid1->currentIndex().row();
    // No current row, a row past the findings, or a finding without DE opens nothing.
    if (row < 0 || row >= m_findings.size() || !m_findings[row].de)
        return;
    const int de = *m_findings[row].de;
    // A missing ATE means a single entry: DE 120 with no ATE extracts 120 to 120.
    const int ate = m_findings[row].ate.value_or(de);
    ReportPreview::run(this, [this, de, ate] { return CheckReports::extract(m_db, de, ate); });
}
