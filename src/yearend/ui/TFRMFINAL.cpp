/*
 * Builds the year-end closing window and drives one closing run from it. The constructor lays out
 * the last-closing banner, the date field, the scope radios, the link fields and the status panel.
 * The scope radios show or hide the indirect-administration boxes, and the link fields look up
 * names when the user leaves them. `btnokClick` checks the date, then passes `scope()` and a
 * callback to `m_run`, and the callback `situacao` sets each step's text and mark as the run
 * reports it. A completed run refreshes the banner, emits `closingFinished` and opens the journal
 * checks in a window of their own.
 */
#include "yearend/ui/TFRMFINAL.h"

#include "yearend/ui/StatusRow.h"

#include "data/GeneralError.h"
#include "data/Interaction.h"
#include "master/ui/TFrmPesquisaVinculo.h"
#include "yearend/ClosingLinks.h"
#include "yearend/FinalTable.h"
#include "yearend/ui/TfrmChecagem.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Radio buttons that share a parent are auto-exclusive, so the box passed as `parent` decides
// which buttons exclude each other.
QRadioButton *radio(const char *name, const QString &text, QWidget *parent)
{
    auto *r = new QRadioButton(text, parent);
    r->setObjectName(QLatin1String(name));
    return r;
}

QLabel *nameLabel(const char *name, QWidget *parent)
{
    auto *l = new QLabel(parent);
    l->setObjectName(QLatin1String(name));
    l->setStyleSheet(QStringLiteral("color: navy;"));
    l->setMinimumWidth(260);
    return l;
}

} // namespace

TFRMFINAL::TFRMFINAL(Database &db, Interaction &ui, QWidget *parent) : QWidget(parent), m_db(db), m_ui(ui), m_run(db, ui)
{
    setObjectName(QStringLiteral("TFRMFINAL"));
    setWindowTitle(QStringLiteral("Lançamentos Finais"));

    painelfinal = new QWidget(this);
    painelfinal->setObjectName(QStringLiteral("painelfinal"));
    painelfinal->setAutoFillBackground(true);
    QPalette dark = painelfinal->palette();
    dark.setColor(QPalette::Window, QColor(0x80, 0x00, 0x00));
    dark.setColor(QPalette::WindowText, Qt::yellow);
    painelfinal->setPalette(dark);
    labelfinal = new QLabel(QStringLiteral("Última Finalização "), painelfinal);
    labelfinal->setObjectName(QStringLiteral("labelfinal"));
    QFont bold = labelfinal->font();
    bold.setBold(true);
    bold.setPointSize(bold.pointSize() + 2);
    labelfinal->setFont(bold);
    labelfinal->setAlignment(Qt::AlignCenter);
    (new QVBoxLayout(painelfinal))->addWidget(labelfinal);
    painelfinal->hide();

    auto *dateLabel = new QLabel(QStringLiteral("Finalizar diário até a data de :"), this);
    Data = new QLineEdit(this);
    Data->setObjectName(QStringLiteral("Data"));
    // Two, two and four digits between slashes; places not yet typed show as underscores.
    Data->setInputMask(QStringLiteral("99/99/9999;_"));
    Data->setMaximumWidth(110);
    dateLabel->setBuddy(Data);
    auto *dateRow = new QHBoxLayout;
    dateRow->addWidget(dateLabel);
    dateRow->addWidget(Data);
    dateRow->addStretch(1);

    btnok = new QPushButton(QStringLiteral("Finalizar"), this);
    btnok->setObjectName(QStringLiteral("btnok"));
    btncancel = new QPushButton(QStringLiteral("Cancelar"), this);
    btncancel->setObjectName(QStringLiteral("btncancel"));
    // Only `situacao` moves the bar, and only to 100, when the Balanco step reports outcome 1.
    progresso = new QProgressBar(this);
    progresso->setObjectName(QStringLiteral("progresso"));
    progresso->setRange(0, 100);
    progresso->setValue(0);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(progresso, 1);
    buttons->addWidget(btnok);
    buttons->addWidget(btncancel);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(painelfinal);
    layout->addLayout(dateRow);
    // `buildScope` also creates `grindireta`, so it must run before the next line adds that box.
    layout->addWidget(buildScope());
    layout->addWidget(grindireta);
    layout->addWidget(buildLink());
    layout->addWidget(buildStatus());
    layout->addStretch(1);
    layout->addLayout(buttons);

    // Built after the `build*` calls because most of these widgets are created there; the list
    // order is the order in which Enter and Down move through the fields.
    m_order = {Data, chconsolidado, chnaoconsolidado, chindireta, chentidade, chvinculo, edVINGRUPO, EDVINCODIGO};
    for (QWidget *w : m_order)
        w->installEventFilter(this);

    connect(btnok, &QPushButton::clicked, this, &TFRMFINAL::btnokClick);
    connect(btncancel, &QPushButton::clicked, this, &QWidget::close);
    // `toggled` fires for the button that loses its check as well as for the one that gains it, so
    // `chindiretaClick` may run twice per change; it reads only the current state, so both calls
    // agree.
    for (QRadioButton *r : {chconsolidado, chnaoconsolidado, chindireta})
        connect(r, &QRadioButton::toggled, this, &TFRMFINAL::chindiretaClick);
    // `chvinculo` needs no connection: it shares `grindireta` with `chentidade`, so checking
    // either one toggles `chentidade`.
    connect(chentidade, &QRadioButton::toggled, this, &TFRMFINAL::chentidadeClick);
    connect(edVINGRUPO, &QLineEdit::editingFinished, this, &TFRMFINAL::edVINGRUPOExit);
    connect(EDVINCODIGO, &QLineEdit::editingFinished, this, &TFRMFINAL::EDVINCODIGOExit);
    connect(btnconsultaPre, &QPushButton::clicked, this, &TFRMFINAL::btnconsultaPreClick);
    // Applies the defaults checked in `buildScope`: with Consolidados on, the indirect and link
    // boxes start hidden, and with Por Entidade on, the code field starts disabled.
    chindiretaClick();
    chentidadeClick();
}

TFRMFINAL::~TFRMFINAL() = default;

QWidget *TFRMFINAL::buildScope()
{
    // Only this first box is returned; the second, `grindireta`, is kept in the member and added
    // to the layout by the constructor.
    auto *box = new QGroupBox(QStringLiteral("Finalizar relatórios para impressão do Balanço "), this);
    box->setObjectName(QStringLiteral("grescopo"));
    chconsolidado = radio("chconsolidado", QStringLiteral("Consolidados"), box);
    chnaoconsolidado =
        radio("chnaoconsolidado", QStringLiteral("Não Consolidados (Somente Vínculos da Administração Direta)"), box);
    chindireta = radio("chindireta", QStringLiteral("Adm Indireta (Somente Vínculos da Administração Indireta)"), box);
    chconsolidado->setChecked(true);
    auto *v = new QVBoxLayout(box);
    v->addWidget(chconsolidado);
    v->addWidget(chnaoconsolidado);
    v->addWidget(chindireta);

    grindireta = new QGroupBox(QStringLiteral("Administração Indireta ou Vínculo"), this);
    grindireta->setObjectName(QStringLiteral("grindireta"));
    chentidade = radio("chentidade", QStringLiteral("Por Entidade da Administração Indireta"), grindireta);
    chvinculo = radio("chvinculo", QStringLiteral("Por Vínculos"), grindireta);
    chentidade->setChecked(true);
    auto *h = new QHBoxLayout(grindireta);
    h->addWidget(chentidade);
    h->addWidget(chvinculo);
    h->addStretch(1);
    return box;
}

QWidget *TFRMFINAL::buildLink()
{
    GRVINCULO = new QGroupBox(QStringLiteral("Vinculo"), this);
    GRVINCULO->setObjectName(QStringLiteral("GRVINCULO"));
    edVINGRUPO = new QLineEdit(GRVINCULO);
    edVINGRUPO->setObjectName(QStringLiteral("edVINGRUPO"));
    edVINGRUPO->setMaxLength(3);
    edVINGRUPO->setMaximumWidth(60);
    EDVINCODIGO = new QLineEdit(GRVINCULO);
    EDVINCODIGO->setObjectName(QStringLiteral("EDVINCODIGO"));
    EDVINCODIGO->setMaxLength(3);
    EDVINCODIGO->setMaximumWidth(60);
    btnconsultaPre = new QPushButton(QStringLiteral("..."), GRVINCULO);
    btnconsultaPre->setObjectName(QStringLiteral("btnconsultaPre"));
    btnconsultaPre->setToolTip(QStringLiteral("Consulta tabela de Vinculos"));
    LGRUPO = nameLabel("LGRUPO", GRVINCULO);
    LCODIGO = nameLabel("LCODIGO", GRVINCULO);
    auto *grid = new QGridLayout(GRVINCULO);
    grid->addWidget(new QLabel(QStringLiteral("Grupo:"), GRVINCULO), 0, 0);
    grid->addWidget(edVINGRUPO, 0, 1);
    grid->addWidget(btnconsultaPre, 0, 2);
    grid->addWidget(LGRUPO, 0, 3);
    grid->addWidget(new QLabel(QStringLiteral("Codigo:"), GRVINCULO), 1, 0);
    grid->addWidget(EDVINCODIGO, 1, 1);
    grid->addWidget(LCODIGO, 1, 3);
    // The name labels take the spare width; the picker button sits only on the group row.
    grid->setColumnStretch(3, 1);
    return GRVINCULO;
}

QWidget *TFRMFINAL::buildStatus()
{
    QWidget *panel = StatusRow::darkPanel(QStringLiteral("painelstatus"), this);
    auto *grid = new QGridLayout(panel);
    grid->setColumnStretch(0, 1);
    // Indexed by row, so the n-th entry of `ClosingRun::steps` gets the n-th set of object names.
    const char *names[3][3] = {{"SITU2", "V2", "X2"}, {"SITU3", "V3", "X3"}, {"SITU4", "V4", "X4"}};
    int row = 0;
    for (ClosingRun::Step step : ClosingRun::steps) {
        auto *caption = new QLabel(ClosingRun::caption(step), panel);
        // Keyed by step, so `situacao` finds a step's row in whatever order the run reports.
        m_marks.insert(step, StatusRow::add(grid, row, caption, names[row][0], names[row][1], names[row][2], 140));
        ++row;
    }
    return panel;
}

void TFRMFINAL::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Only the first show loads the banner; `btnokClick` calls `FormShow` itself to refresh it.
    if (m_shown)
        return;
    m_shown = true;
    // Deferred to the event loop, so the window is on screen before the database is read.
    QTimer::singleShot(0, this, &TFRMFINAL::FormShow);
}

void TFRMFINAL::FormShow()
{
    try {
        // An empty optional means no closing is recorded: the banner keeps its default text and
        // stays hidden.
        const std::optional<QString> last = FinalTable::lastClosing(m_db);
        labelfinal->setText(last.value_or(QStringLiteral("Última Finalização ")));
        painelfinal->setVisible(last.has_value());
    } catch (const std::exception &) {
        painelfinal->hide();
    }
    Data->setFocus();
}

void TFRMFINAL::chindiretaClick()
{
    const bool indirect = chindireta->isChecked();
    grindireta->setVisible(indirect);
    GRVINCULO->setVisible(indirect);
    // Clearing keeps `scope()` from sending a group or code left over from an earlier choice of
    // Adm Indireta.
    if (!indirect) {
        edVINGRUPO->clear();
        EDVINCODIGO->clear();
        LGRUPO->clear();
        LCODIGO->clear();
    }
}

void TFRMFINAL::chentidadeClick()
{
    const bool byLink = chvinculo->isChecked();
    EDVINCODIGO->setEnabled(byLink);
    QPalette p = EDVINCODIGO->palette();
    // A disabled code field takes the window's button colour as its background, so it reads as
    // closed.
    p.setColor(QPalette::Base, palette().color(byLink ? QPalette::Base : QPalette::Button));
    EDVINCODIGO->setPalette(p);
    if (!byLink) {
        EDVINCODIGO->clear();
        LCODIGO->clear();
    }
}

void TFRMFINAL::edVINGRUPOExit()
{
    const QString group = edVINGRUPO->text();
    // An empty group is not looked up, so leaving the field blank gives no warning.
    if (group.isEmpty())
        return;
    const std::optional<QString> name = LinkTree::groupName(m_db, group);
    if (!name) {
        m_ui.message(ClosingLinks::noGroupMessage(group), QString::fromUtf8(ClosingRun::Caption),
                     Interaction::Icon::Warning);
        // After the warning the picker opens so the user can choose an existing group; if nothing
        // is picked, the unknown group stays in the field.
        btnconsultaPreClick();
        return;
    }
    LGRUPO->setText(*name);
}

void TFRMFINAL::EDVINCODIGOExit()
{
    const QString code = EDVINCODIGO->text();
    if (code.isEmpty())
        return;
    // The code is looked up within the group currently typed, which may be empty if only the code
    // was filled in.
    const std::optional<QString> name = LinkTree::codeName(m_db, edVINGRUPO->text(), code);
    if (!name) {
        m_ui.message(ClosingLinks::noCodeMessage(edVINGRUPO->text(), code), QString::fromUtf8(ClosingRun::Caption),
                     Interaction::Icon::Warning);
        btnconsultaPreClick();
        return;
    }
    LCODIGO->setText(*name);
}

void TFRMFINAL::btnconsultaPreClick()
{
    const std::optional<LinkTree::Link> link = TFrmPesquisaVinculo::pick(m_db, m_ui, this);
    if (link) {
        edVINGRUPO->setText(link->vingrupo);
        LGRUPO->setText(link->vingruponome);
        // The code field is enabled only in Por Vínculos mode; otherwise only the group is taken,
        // and the code and its name are cleared.
        const bool byLink = EDVINCODIGO->isEnabled();
        EDVINCODIGO->setText(byLink ? link->vincodigo : QString());
        LCODIGO->setText(byLink ? link->vincodigonome : QString());
    }
    edVINGRUPO->setFocus();
}

bool TFRMFINAL::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        // Enter, Return and Down move forward through `m_order` and Up moves back; other keys, and
        // widgets outside the list, fall through to the base filter.
        const bool forward = key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Down;
        const int at = m_order.indexOf(qobject_cast<QWidget *>(watched));
        if (at >= 0 && (forward || key == Qt::Key_Up)) {
            // The next field the user can reach, skipping hidden and closed ones.
            for (int i = at + (forward ? 1 : -1); i >= 0 && i < m_order.size(); i += forward ? 1 : -1) {
                // Example with Consolidados checked: Down on `chindireta` (index 3) finds indexes
                // 4 to 7 all hidden, so focus stays where it is.
                if (m_order[i]->isVisible() && m_order[i]->isEnabled()) {
                    m_order[i]->setFocus();
                    break;
                }
            }
            // The key is consumed even when no field was reached, so the watched widget never sees
            // it.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

ClosingScope TFRMFINAL::scope() const
{
    ClosingScope s;
    // Adm Indireta takes priority over Não Consolidados, and Consolidados is the fallback when
    // neither is checked.
    s.tipo = chindireta->isChecked() ? ClosingScope::Indirect
             : chnaoconsolidado->isChecked() ? ClosingScope::DirectOnly
                                             : ClosingScope::Consolidated;
    s.byLink = chvinculo->isChecked();
    // Group and code are empty outside Adm Indireta because `chindiretaClick` clears them, and the
    // code is also empty in Por Entidade mode.
    s.group = edVINGRUPO->text();
    s.code = EDVINCODIGO->text();
    return s;
}

void TFRMFINAL::situacao(ClosingRun::Step step, int outcome)
{
    const StatusRow &mark = m_marks[step];
    const QString text = ClosingRun::statusText(outcome);
    mark.label->setText(text);
    // Outcomes 0 and 1 show the tick and -1 shows the cross; any other outcome shows neither mark,
    // only its text.
    mark.tick->setVisible(outcome == 0 || outcome == 1);
    mark.cross->setVisible(outcome == -1);
    if (step == ClosingRun::Step::Balanco && outcome == 1)
        progresso->setValue(100);
    // Paints at once rather than on the next event-loop pass, so the mark shows while the run is
    // still inside its callback.
    repaint();
}

void TFRMFINAL::btnokClick()
{
    const QString date = Data->text();
    // An invalid date leaves the buttons as they are and returns focus to the field for another
    // try.
    if (!ClosingRun::closingDate(date, m_ui)) {
        Data->setFocus();
        return;
    }
    // From here the window does not return to its first state: Finalizar stays disabled and
    // Cancelar reads Fechar, even if the run stops early or throws.
    btnok->setEnabled(false);
    btncancel->setText(QStringLiteral("Fechar"));
    try {
        // Any outcome other than Completed ends here without a message from this window.
        if (m_run.run(date, scope(), [this](ClosingRun::Step step, int outcome) { situacao(step, outcome); })
            != ClosingRun::Outcome::Completed)
            return;
    } catch (const std::exception &e) {
        m_ui.message(GeneralError::text(e), GeneralError::caption(), Interaction::Icon::Error);
        return;
    }
    FormShow();
    emit closingFinished();
    openChecks();
}

// The closing ends with the checks of the journal, in a window of their own
// beside this one, already running.
void TFRMFINAL::openChecks()
{
    // Parented to this window but flagged as a window of its own; it is deleted when closed, and
    // it is also deleted along with this window.
    auto *checks = new TfrmChecagem(m_db, m_ui, this);
    checks->setWindowFlag(Qt::Window);
    checks->setAttribute(Qt::WA_DeleteOnClose);
    // `show` only queues the checks window's `FormShow`, so the checks run first and `FormShow`
    // follows when the event loop resumes.
    checks->show();
    checks->btnokClick();
}
