/*
 * Builds the annual opening window and runs the opening from it. The constructor adds one
 * check-box row per step to a dark status panel. `FormShow`, queued after the first show, runs the
 * classification conference, loads the problem file into the memo and ticks the first three steps
 * for groups without opening rows. `btnokClick` turns the check boxes into `OpeningRun::Options`
 * and gives the run a three-button keep-or-delete question and a callback through which `situacao`
 * marks each step. The memo, and the button that prints it, appear only while the problem file
 * exists.
 */
#include "yearend/ui/TFrmInicialDiario.h"

#include "yearend/ui/StatusRow.h"

#include "data/Interaction.h"
#include "reports/OpeningReports.h"
#include "reports/ui/ReportPreview.h"
#include "yearend/OpeningConference.h"
#include "yearend/ProblemFile.h"

#include <QCheckBox>
#include <QFontDatabase>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <exception>

namespace {

// Turns each \r\n pair and each lone \r into \n; the pairs go first, since replacing lone \r first
// would leave every \r\n as two line breaks. Example: "a\r\nb\rc" becomes "a\nb\nc".
QString displayText(QString text)
{
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(u'\r', u'\n');
    return text;
}

} // namespace

TFrmInicialDiario::TFrmInicialDiario(Database &db, const QString &iniPath, Interaction &ui, QWidget *parent)
    : QWidget(parent), m_db(db), m_paths(iniPath), m_ui(ui)
{
    setObjectName(QStringLiteral("TFrmInicialDiario"));
    setWindowTitle(QStringLiteral("Lançamentos Iniciais Anual"));

    QWidget *panel = StatusRow::darkPanel(QStringLiteral("painel"), this);
    auto *grid = new QGridLayout(panel);
    grid->setColumnStretch(0, 1);
    // Rows follow this grid order, which puts Repair before Conference; `m_marks` is keyed by
    // step, so marks are found by step and not by row.
    check1 = addStep(grid, 0, OpeningRun::Step::Patrimonial, "check1", "SITU1", "V1", "X1");
    Check2 = addStep(grid, 1, OpeningRun::Step::Financial, "Check2", "SITU2", "V2", "X2");
    Check3 = addStep(grid, 2, OpeningRun::Step::Budget, "Check3", "SITU3", "V3", "X3");
    Check5 = addStep(grid, 3, OpeningRun::Step::Repair, "Check5", "SITU5", "v5", "x5");
    Check4 = addStep(grid, 4, OpeningRun::Step::Conference, "Check4", "situ4", "v4", "x4");
    // Repair and Conference start checked; the first three are set by `FormShow` from the groups
    // that still lack opening rows.
    Check5->setChecked(true);
    Check4->setChecked(true);

    labeltermino = new QLabel(this);
    labeltermino->setObjectName(QStringLiteral("labeltermino"));
    QFont big = labeltermino->font();
    big.setBold(true);
    big.setPointSize(big.pointSize() + 4);
    labeltermino->setFont(big);
    labeltermino->setStyleSheet(QStringLiteral("color: #1f3a68;"));
    labeltermino->setAlignment(Qt::AlignCenter);

    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setReadOnly(true);
    Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
    Memo1->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    // Hidden, like `btnimprime`, until `showProblemFile` finds a problem file.
    Memo1->hide();

    btnok = new QPushButton(QStringLiteral("Lançar"), this);
    btnok->setObjectName(QStringLiteral("btnok"));
    btncancel = new QPushButton(QStringLiteral("Cancelar"), this);
    btncancel->setObjectName(QStringLiteral("btncancel"));
    btnimprime = new QPushButton(QStringLiteral("Imprimir ERROS"), this);
    btnimprime->setObjectName(QStringLiteral("btnimprime"));
    BitBtn1 = new QPushButton(QStringLiteral("Conferência Extra"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    btnimprime->hide();

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(btnimprime);
    buttons->addWidget(BitBtn1);
    buttons->addStretch(1);
    buttons->addWidget(btnok);
    buttons->addWidget(btncancel);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(panel);
    layout->addWidget(labeltermino);
    layout->addWidget(Memo1, 1);
    layout->addStretch(0);
    layout->addLayout(buttons);

    connect(btnok, &QPushButton::clicked, this, &TFrmInicialDiario::btnokClick);
    connect(btncancel, &QPushButton::clicked, this, &QWidget::close);
    connect(btnimprime, &QPushButton::clicked, this, &TFrmInicialDiario::btnimprimeClick);
    connect(BitBtn1, &QPushButton::clicked, this, &TFrmInicialDiario::BitBtn1Click);
}

TFrmInicialDiario::~TFrmInicialDiario() = default;

QCheckBox *TFrmInicialDiario::addStep(QGridLayout *grid, int row, OpeningRun::Step step, const char *checkName,
                                      const char *labelName, const char *tickName, const char *crossName)
{
    QWidget *panel = grid->parentWidget();
    auto *check = new QCheckBox(OpeningRun::caption(step), panel);
    check->setObjectName(QLatin1String(checkName));
    check->setStyleSheet(QStringLiteral("color: white;"));
    // The check box itself serves as the row's caption in column 0, with a narrow result label of
    // width 40.
    m_marks.insert(step, StatusRow::add(grid, row, check, labelName, tickName, crossName, 40));
    return check;
}

void TFrmInicialDiario::situacao(OpeningRun::Step step, bool ok)
{
    const StatusRow &mark = m_marks[step];
    mark.tick->setVisible(ok);
    mark.cross->setVisible(!ok);
    // A step here has only two states, so one of the two marks is always shown once the step
    // reports.
    mark.label->setText(ok ? QStringLiteral("OK") : QStringLiteral("Erro"));
}

void TFrmInicialDiario::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (m_shown)
        return;
    m_shown = true;
    // After the window is on screen, so that the conference's message has it behind.
    QTimer::singleShot(0, this, &TFrmInicialDiario::FormShow);
}

QString TFrmInicialDiario::dataDirectory() const
{
    return m_paths.resolve(QStringLiteral("D"));
}

void TFrmInicialDiario::showProblemFile()
{
    const ProblemFile file(dataDirectory());
    const bool exists = file.exists();
    // Cleared when the file is absent, so text from an earlier read is not left behind the hidden
    // memo.
    Memo1->setPlainText(exists ? file.read() : QString());
    Memo1->setVisible(exists);
    btnimprime->setVisible(exists);
}

void TFrmInicialDiario::showError(const std::exception &error)
{
    m_ui.message(OpeningRun::errorText(error), QString::fromUtf8(OpeningRun::ErrorCaption), Interaction::Icon::Error);
}

void TFrmInicialDiario::FormShow()
{
    try {
        OpeningConference conference(m_db, dataDirectory(), m_ui);
        // A true return from `conferencia` marks the conference step as failed.
        situacao(OpeningRun::Step::Conference, !conference.conferencia());
        showProblemFile();
        // Indexes 0, 1 and 2 go to the first three step boxes, in order.
        const auto without = OpeningRun::groupsWithoutRows(m_db);
        check1->setChecked(without[0]);
        Check2->setChecked(without[1]);
        Check3->setChecked(without[2]);
    } catch (const std::exception &e) {
        showError(e);
    }
}

Interaction::Button TFrmInicialDiario::askKeepOrDelete(QWidget *parent, const QString &text, const QString &caption)
{
    // NoButton leaves the choice to the custom buttons added below.
    QMessageBox box(QMessageBox::Question, caption, displayText(text), QMessageBox::NoButton, parent);
    QPushButton *remove = box.addButton(QStringLiteral("Apagar"), QMessageBox::YesRole);
    QPushButton *keep = box.addButton(QStringLiteral("Não Apagar"), QMessageBox::NoRole);
    box.addButton(QMessageBox::Cancel);
    box.setDefaultButton(remove);
    box.exec();
    // Any other way of closing, including the Cancel button or the Escape key, answers Cancel.
    if (box.clickedButton() == remove)
        return Interaction::Button::Yes;
    if (box.clickedButton() == keep)
        return Interaction::Button::No;
    return Interaction::Button::Cancel;
}

void TFrmInicialDiario::btnimprimeClick()
{
    // The memo's text as it stands is what prints.
    const QString problems = Memo1->toPlainText();
    // The text is copied into the lambda at the click, so later changes to the memo do not alter
    // this report.
    ReportPreview::run(this, [problems] { return OpeningReports::errors(problems); });
}

void TFrmInicialDiario::BitBtn1Click()
{
    ReportPreview::run(this, [this] { return OpeningReports::extraConference(m_db); });
}

void TFrmInicialDiario::btnokClick()
{
    // Never enabled again: a window runs the opening at most once, whatever the outcome.
    btnok->setEnabled(false);
    OpeningRun::Options options;
    options.patrimonial = check1->isChecked();
    options.financial = Check2->isChecked();
    options.budget = Check3->isChecked();
    options.repair = Check5->isChecked();
    options.conference = Check4->isChecked();

    // A new run for each click, held in `m_run` so it outlives this block; the question callback
    // shows the dialog over this window.
    m_run = std::make_unique<OpeningRun>(m_db, m_paths, m_ui);
    m_run->setThreeWayQuestion(
        [this](const QString &text, const QString &caption) { return askKeepOrDelete(this, text, caption); });
    try {
        const auto outcome = m_run->run(options, [this](OpeningRun::Step step, bool ok) {
            situacao(step, ok);
            repaint();
        });
        // Any outcome but Completed leaves the window as it is, with Cancelar still on the button.
        if (outcome != OpeningRun::Outcome::Completed)
            return;
    } catch (const std::exception &e) {
        showError(e);
        return;
    }
    // The problem file is reread only when the conference step was chosen for this run.
    if (options.conference)
        showProblemFile();
    labeltermino->setText(OpeningRun::doneMessage());
    btncancel->setText(QStringLiteral("Fechar"));
}
