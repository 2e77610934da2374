/*
 * Runs the "Lançamento Manual" window: an entry form that ManualPosting checks field by field, a
 * balances panel, origin choices that ManualPosting shows or hides, and the list of postings
 * already made. An event filter on the entry line edits turns each loss of focus into fieldLeft.
 * fieldLeft sends the field texts to m_posting, writes back the labels, balances, amounts and
 * origins it returns, and lets follow schedule the next focus or lookup. While pickers, checks or
 * the Ok write run, the flag m_inLookUp keeps that filter from reacting. Incluir, Ok, Excluir and
 * Organizar each go through m_posting, and then the list is read again from it.
 */
#include "maintenance/ui/TFRMAUTOMATICO.h"

#include "data/Interaction.h"
#include "data/ui/RecordGrid.h"
#include "data/ui/ScreenState.h"
#include "maintenance/ui/WindowParts.h"
#include "master/AmountKeys.h"
#include "master/ui/Tfrmlocalizabalco.h"
#include "reports/ManualPostingsReport.h"
#include "reports/ui/ReportPreview.h"

#include <QAbstractTableModel>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

using WindowParts::button;
using WindowParts::lookUpButton;

// The longest description edDISCRI keeps. Anything typed or pasted past this many characters is
// cut off by the textChanged handler in buildEntry.
constexpr int MaxDiscri = 180;

// The list "Lançamentos automáticos efetuados": BALCO, TITCO, DATAE, DEBIT, CREDI,
// DISCRI in black, the rows alternating by record number.
class PostingLines : public QAbstractTableModel {
public:
    // Holds a reference to the window's m_lines, not a copy. The vector must therefore outlive the
    // model, and every change to it must be followed by reset().
    PostingLines(const std::vector<JournalRow> &rows, QObject *parent) : QAbstractTableModel(parent), m_rows(rows) {}

    // Tells the attached view to drop its rows and read them again from the referenced vector. It
    // is needed after m_lines has been replaced.
    void reset()
    {
        beginResetModel();
        endResetModel();
    }
    int rowCount(const QModelIndex &parent = {}) const override { return parent.isValid() ? 0 : int(m_rows.size()); }
    int columnCount(const QModelIndex &parent = {}) const override { return parent.isValid() ? 0 : 6; }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        static const char *names[] = {"BALCO", "TITCO", "DATAE", "DEBIT", "CREDI", "DISCRI"};
        if (orientation == Qt::Horizontal && role == Qt::DisplayRole)
            return QString::fromLatin1(names[section]);
        return {};
    }
    QVariant data(const QModelIndex &index, int role) const override
    {
        const JournalRow &r = m_rows[std::size_t(index.row())];
        switch (role) {
        case Qt::DisplayRole:
            switch (index.column()) {
            // Debit and credit are optional amounts. A missing one shows as an empty cell, and
            // toBrBlankZero formats the ones that are present.
            case 0: return r.balco;
            case 1: return r.titco;
            case 2: return r.datae.toString(QStringLiteral("dd/MM/yyyy"));
            case 3: return r.debit ? r.debit->toBrBlankZero() : QString();
            case 4: return r.credi ? r.credi->toBrBlankZero() : QString();
            default: return r.discri;
            }
        case Qt::TextAlignmentRole:
            // Only the two amount columns, debit and credit, are right-aligned. The other columns
            // keep the view's default alignment.
            return index.column() == 3 || index.column() == 4 ? QVariant(Qt::AlignRight | Qt::AlignVCenter) : QVariant();
        case Qt::ForegroundRole:
            return QColor(Qt::black);
        case Qt::BackgroundRole:
            // Record numbers start at 1: the first row is an odd one.
            return index.row() % 2 == 0 ? QColor(239, 239, 230) : QColor(247, 247, 239);
        default:
            return {};
        }
    }

private:
    const std::vector<JournalRow> &m_rows;
};

// Creates a label with an object name, so the widget can be found by that name.
QLabel *label(const QString &text, const QString &objectName, QWidget *parent)
{
    auto *l = new QLabel(text, parent);
    l->setObjectName(objectName);
    return l;
}

// Lays the widgets out left to right. The trailing stretch keeps them packed to the left instead
// of spread across the row.
QHBoxLayout *line(std::initializer_list<QWidget *> widgets)
{
    auto *l = new QHBoxLayout;
    for (QWidget *w : widgets)
        l->addWidget(w);
    l->addStretch();
    return l;
}

bool isEnter(int key)
{
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

} // namespace

TFRMAUTOMATICO::TFRMAUTOMATICO(Database &db, Interaction &ui, QWidget *parent)
    : QWidget(parent), m_db(db), m_ui(ui), m_posting(db, ui)
{
    setObjectName(QStringLiteral("FRMAUTOMATICO"));
    setWindowTitle(QStringLiteral("Lançamento Manual"));
    setAttribute(Qt::WA_DeleteOnClose);

    m_model = new PostingLines(m_lines, this);
    // The window keeps both the model and the view. The model reads m_lines, which reload() fills
    // before the first paint.
    m_grid = RecordGrid::make(m_model, this);
    m_grid->setObjectName(QStringLiteral("DBGrid1"));
    m_grid->horizontalHeader()->setStretchLastSection(true);
    QPalette p = m_grid->palette();
    // The same highlight colours are set for the active and inactive groups, so the selected
    // posting stays visible while the focus is in the entry form.
    for (auto group : {QPalette::Active, QPalette::Inactive}) {
        p.setColor(group, QPalette::Highlight, QColor(247, 222, 156));
        p.setColor(group, QPalette::HighlightedText, Qt::black);
    }
    m_grid->setPalette(p);
    const int widths[] = {70, 260, 90, 110, 110, 300};
    for (int c = 0; c < 6; ++c)
        m_grid->setColumnWidth(c, widths[c]);

    auto *ok = button(QStringLiteral("Ok"), QStringLiteral("btnok"), this);
    auto *cancel = button(QStringLiteral("Cancela"), QStringLiteral("btncancel"), this);
    connect(ok, &QPushButton::clicked, this, [this] { btnokClick(); });
    connect(cancel, &QPushButton::clicked, this, [this] { btncancelClick(); });

    auto *listCaption = label(QStringLiteral("Lançamentos automáticos efetuados"), QStringLiteral("lbllista"), this);
    QFont bold = listCaption->font();
    bold.setBold(true);
    listCaption->setFont(bold);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(buildToolBar());
    auto *top = new QHBoxLayout;
    top->addWidget(buildEntry(), 1);
    auto *side = new QVBoxLayout;
    side->addWidget(buildBalances());
    side->addWidget(buildOrigins());
    side->addStretch();
    top->addLayout(side);
    layout->addLayout(top);
    // Ok and Cancela sit on their own row between the entry form and the list caption.
    layout->addLayout(line({ok, cancel}));
    layout->addWidget(listCaption);
    layout->addWidget(m_grid, 1);

    // The list is filled before bloqueia_tela runs. btnincluirClick is the path that calls
    // libera_tela.
    reload();
    ScreenState::bloqueia_tela(this);
}

TFRMAUTOMATICO::~TFRMAUTOMATICO() = default;

QWidget *TFRMAUTOMATICO::buildToolBar()
{
    auto *bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("ToolBar1"));
    auto *row = new QHBoxLayout(bar);
    row->setContentsMargins(0, 0, 0, 0);
    struct Item {
        const char *text, *name, *hint;
        // A pointer to a member function. Each lambda below captures it and calls it on this
        // window, so one loop wires all four buttons.
        void (TFRMAUTOMATICO::*action)();
    };
    const Item items[] = {{"&Incluir", "btnincluir", "Cadastra novo Histórico", &TFRMAUTOMATICO::btnincluirClick},
                          {"&Excluir", "btnexcluir", "Elimina Histórico", &TFRMAUTOMATICO::btnexcluirClick},
                          {"Im&primir", "btnimprimir", "", &TFRMAUTOMATICO::btnimprimirClick},
                          {"&Organizar", "btnorganizar", "Coloca Lançamentos em Ordem", &TFRMAUTOMATICO::btnorganizarClick}};
    for (const Item &i : items) {
        QPushButton *b = button(QString::fromUtf8(i.text), QString::fromUtf8(i.name), bar);
        b->setMinimumWidth(100);
        b->setToolTip(QString::fromUtf8(i.hint));
        // The pointer is captured by value because the items array only lives until the end of
        // buildToolBar.
        connect(b, &QPushButton::clicked, this, [this, a = i.action] { (this->*a)(); });
        row->addWidget(b);
    }
    row->addStretch();
    return bar;
}

QLineEdit *TFRMAUTOMATICO::field(const QString &objectName, int width)
{
    auto *e = new QLineEdit(this);
    e->setObjectName(objectName);
    e->setFixedWidth(width);
    // Only the line edits made here pass through eventFilter, so only they get focus-leave checks
    // and Enter/Up/Down navigation. edDISCRI is created directly and gets neither.
    e->installEventFilter(this);
    return e;
}

QWidget *TFRMAUTOMATICO::buildEntry()
{
    auto *box = new QWidget(this);
    m_balco = field(QStringLiteral("edBALCO"), 80);
    m_balco->setMaxLength(6);
    // The validator accepts only digits, from none up to six, which matches setMaxLength(6). An
    // empty field is therefore acceptable input.
    m_balco->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,6}")), m_balco));
    m_vingrupo = field(QStringLiteral("edVINGRUPO"), 50);
    m_vingrupo->setMaxLength(3);
    m_vincodigo = field(QStringLiteral("edVINCODIGO"), 50);
    m_vincodigo->setMaxLength(3);
    m_datae = field(QStringLiteral("edDATAE"), 90);
    // Day/month/year with '_' shown in unfilled places. The text goes to ManualPosting unchanged,
    // separators included.
    m_datae->setInputMask(QStringLiteral("99/99/9999;_"));
    m_debit = field(QStringLiteral("edDEBIT"), 120);
    m_credit = field(QStringLiteral("edCREDI"), 120);
    m_discri = new QPlainTextEdit(this);
    m_discri->setObjectName(QStringLiteral("edDISCRI"));
    m_discri->setFixedHeight(60);
    connect(m_discri, &QPlainTextEdit::textChanged, this, [this] {
        // Truncating calls setPlainText, which raises textChanged again. The second call finds at
        // most MaxDiscri characters and stops. For example, pasting 200 characters leaves the
        // first 180, with the cursor moved to the end.
        if (m_discri->toPlainText().size() > MaxDiscri) {
            m_discri->setPlainText(m_discri->toPlainText().left(MaxDiscri));
            m_discri->moveCursor(QTextCursor::End);
        }
    });

    // The account label starts with ManualPosting's no-account text. toBrowse restores this text
    // after Ok and Cancela.
    m_contaLabel = label(ManualPosting::noAccountLabel(), QStringLiteral("lblconta"), this);
    m_grupoName = label({}, QStringLiteral("lblgrupo"), this);
    m_codigoName = label({}, QStringLiteral("lblcodigo"), this);
    for (QLabel *l : {m_contaLabel, m_grupoName, m_codigoName})
        l->setMinimumWidth(260);

    QToolButton *conta = lookUpButton(QStringLiteral("btnconta"), QStringLiteral("Consulta tabela de Codigos Patrimoniais"), this);
    QToolButton *vinculo = lookUpButton(QStringLiteral("btnvinculo"), QStringLiteral("Consulta tabela de Vinculos"), this);
    connect(conta, &QToolButton::clicked, this, [this] { btncontaClick(); });
    connect(vinculo, &QToolButton::clicked, this, [this] { btnvinculoClick(); });

    auto *link = new QGroupBox(QStringLiteral("Vinc Receita/Despesa"), box);
    auto *linkForm = new QFormLayout(link);
    linkForm->addRow(QStringLiteral("Grupo"), line({m_vingrupo, vinculo, m_grupoName}));
    linkForm->addRow(QStringLiteral("Codigo"), line({m_vincodigo, m_codigoName}));

    auto *form = new QFormLayout(box);
    form->addRow(QStringLiteral("Cod. Patrim"), line({m_balco, conta, m_contaLabel}));
    form->addRow(link);
    form->addRow(QStringLiteral("Data Lançamento"), m_datae);
    form->addRow(QStringLiteral("Débito"), m_debit);
    form->addRow(QStringLiteral("Crédito"), m_credit);
    form->addRow(QStringLiteral("Discr"), m_discri);
    return box;
}

QWidget *TFRMAUTOMATICO::buildBalances()
{
    auto *panel = new QGroupBox(this);
    panel->setObjectName(QStringLiteral("pnlsaldos"));
    auto *grid = new QGridLayout(panel);
    m_balanceHeading = label(QStringLiteral("Conta:"), QStringLiteral("lblsaldoconta"), panel);
    QFont bold = m_balanceHeading->font();
    bold.setBold(true);
    m_balanceHeading->setFont(bold);
    grid->addWidget(m_balanceHeading, 0, 0);
    grid->addWidget(label(QStringLiteral("D"), QStringLiteral("lbld"), panel), 0, 1, Qt::AlignRight);
    grid->addWidget(label(QStringLiteral("C"), QStringLiteral("lblc"), panel), 0, 2, Qt::AlignRight);
    const char *rows[] = {"Inicial", "Movim", "Saldo"};
    const char *names[] = {"lblinicialD", "lblinicialC", "lblmovimD", "lblmovimC", "lblsaldoD", "lblsaldoC"};
    for (int r = 0; r < 3; ++r) {
        grid->addWidget(label(QString::fromLatin1(rows[r]), {}, panel), r + 1, 0);
        for (int c = 0; c < 2; ++c) {
            // The six value labels are stored at r * 2 + c in the order inicialD, inicialC,
            // movimD, movimC, saldoD, saldoC. For example, r = 1 and c = 1 gives index 3, movimC.
            // showBalances fills them in the same order.
            QLabel *value = label(QStringLiteral("0,00"), QString::fromLatin1(names[r * 2 + c]), panel);
            value->setMinimumWidth(110);
            value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            value->setFrameShape(QFrame::Panel);
            value->setFrameShadow(QFrame::Sunken);
            m_balance[r * 2 + c] = value;
            grid->addWidget(value, r + 1, c + 1);
        }
    }
    return panel;
}

QWidget *TFRMAUTOMATICO::buildOrigins()
{
    auto *box = new QWidget(this);
    auto *v = new QVBoxLayout(box);
    v->setContentsMargins(0, 0, 0, 0);
    m_first = new QGroupBox(box);
    m_first->setObjectName(QStringLiteral("RadioGroup1"));
    auto *firstLayout = new QVBoxLayout(m_first);
    const char *first[] = {"Compra", "Doação", "Reavaliação"};
    for (int i = 0; i < 3; ++i) {
        m_firstChoices[i] = new QRadioButton(QString::fromUtf8(first[i]), m_first);
        // The first group's buttons are named rbOrigem1 to rbOrigem3, and the second group
        // continues at rbOrigem4 and rbOrigem5 through the i + 4 offset.
        m_firstChoices[i]->setObjectName(QStringLiteral("rbOrigem%1").arg(i + 1));
        firstLayout->addWidget(m_firstChoices[i]);
    }
    m_origemCaption = label(QStringLiteral("ORIGEM"), QStringLiteral("lblorigem"), box);
    QFont bold = m_origemCaption->font();
    bold.setBold(true);
    m_origemCaption->setFont(bold);
    m_second = new QGroupBox(box);
    m_second->setObjectName(QStringLiteral("RadioGroup2"));
    auto *secondLayout = new QVBoxLayout(m_second);
    const char *second[] = {"Cancelamento", "Pagamento"};
    for (int i = 0; i < 2; ++i) {
        m_secondChoices[i] = new QRadioButton(QString::fromUtf8(second[i]), m_second);
        m_secondChoices[i]->setObjectName(QStringLiteral("rbOrigem%1").arg(i + 4));
        secondLayout->addWidget(m_secondChoices[i]);
    }
    v->addWidget(m_first);
    v->addWidget(m_origemCaption);
    v->addWidget(m_second);
    for (QWidget *w : {static_cast<QWidget *>(m_first), static_cast<QWidget *>(m_origemCaption), static_cast<QWidget *>(m_second)})
        w->hide();
    return box;
}

void TFRMAUTOMATICO::reload()
{
    // The vector is replaced first and the model reset second. The model holds a reference to
    // m_lines, so the reset makes the view read the new contents.
    m_lines = m_posting.lines();
    static_cast<PostingLines *>(m_model)->reset();
}

void TFRMAUTOMATICO::toBrowse()
{
    // Clears the account label back to the no-account text. Balances and field texts stay as they
    // were.
    m_contaLabel->setText(ManualPosting::noAccountLabel());
    ScreenState::bloqueia_tela(this);
}

void TFRMAUTOMATICO::showBalances(const ManualPosting::Balances &b)
{
    m_balanceHeading->setText(b.heading);
    // Must follow the index order used when m_balance was filled in buildBalances.
    const Money values[] = {b.inicialD, b.inicialC, b.movimD, b.movimC, b.saldoD, b.saldoC};
    for (int i = 0; i < 6; ++i)
        m_balance[i]->setText(values[i].toBr());
}

void TFRMAUTOMATICO::showOrigins()
{
    const ManualPosting::Origins &o = m_posting.origins();
    // Only the first two texts of the first group come from ManualPosting. The third button keeps
    // "Reavaliação".
    m_firstChoices[0]->setText(o.choice1);
    m_firstChoices[1]->setText(o.choice2);
    m_first->setVisible(o.firstShown);
    // The ORIGEM caption and the second group are shown and hidden together.
    m_origemCaption->setVisible(o.secondShown);
    m_second->setVisible(o.secondShown);
}

ManualPosting::Origin TFRMAUTOMATICO::origin() const
{
    using Origin = ManualPosting::Origin;
    // isVisibleTo asks whether the group would be visible with this window, so the answer holds
    // even before the window itself is shown. When both groups are visible, only the first is
    // read.
    if (m_first->isVisibleTo(this)) {
        const Origin choices[] = {Origin::First1, Origin::First2, Origin::First3};
        for (int i = 0; i < 3; ++i)
            if (m_firstChoices[i]->isChecked())
                return choices[i];
    } else if (m_second->isVisibleTo(this)) {
        if (m_secondChoices[0]->isChecked())
            return Origin::Cancelamento;
        if (m_secondChoices[1]->isChecked())
            return Origin::Pagamento;
    }
    // Reached when no visible group has a checked button, or when neither group is visible.
    return Origin::None;
}

void TFRMAUTOMATICO::follow(ManualPosting::Next next)
{
    switch (next) {
    case ManualPosting::Next::OpenAccountLookup:
        // Queued, so the lookup or the refocus runs after the focus change that triggered
        // fieldLeft has finished, not from inside the event filter.
        QMetaObject::invokeMethod(this, [this] { btncontaClick(); }, Qt::QueuedConnection);
        break;
    case ManualPosting::Next::FocusAccount:
        QMetaObject::invokeMethod(this, [this] { m_balco->setFocus(); }, Qt::QueuedConnection);
        break;
    case ManualPosting::Next::OpenLinkLookup:
        QMetaObject::invokeMethod(this, [this] { btnvinculoClick(); }, Qt::QueuedConnection);
        break;
    case ManualPosting::Next::Stay:
        break;
    }
}

void TFRMAUTOMATICO::fieldLeft(QWidget *w)
{
    // Set for the whole call, so focus changes caused by message boxes or by the field updates
    // below do not start another fieldLeft.
    m_inLookUp = true;
    if (w == m_balco) {
        // ManualPosting receives the account together with both amounts and returns the label
        // text, the balances and the next step.
        const auto outcome = m_posting.accountLeft(m_balco->text(), m_debit->text(), m_credit->text());
        m_contaLabel->setText(outcome.label);
        showBalances(outcome.balances);
        showOrigins();
        follow(outcome.next);
    } else if (w == m_debit || w == m_credit) {
        // Either direction returns the texts and enabled states of both amount fields, so the one
        // that was not left may change as well.
        const auto fields = w == m_debit ? m_posting.debitLeft(m_balco->text(), m_debit->text(), m_credit->text())
                                         : m_posting.creditLeft(m_balco->text(), m_debit->text(), m_credit->text());
        m_debit->setText(fields.debit);
        m_credit->setText(fields.credit);
        m_debit->setEnabled(fields.debitEnabled);
        m_credit->setEnabled(fields.creditEnabled);
        // The amounts can change which origin choices apply, so the origins are refreshed here as
        // they are for the account.
        showOrigins();
    } else if (w == m_vingrupo) {
        const auto outcome = m_posting.groupLeft(m_vingrupo->text());
        m_grupoName->setText(outcome.name);
        follow(outcome.next);
    } else if (w == m_vincodigo) {
        const auto outcome = m_posting.codeLeft(m_vingrupo->text(), m_vincodigo->text());
        m_codigoName->setText(outcome.name);
        follow(outcome.next);
    }
    m_inLookUp = false;
}

void TFRMAUTOMATICO::btnincluirClick()
{
    // m_posting is told first. The form defaults below are written only after libera_tela.
    m_posting.incluir();
    ScreenState::libera_tela(this);
    // New lines start with zero amounts and with "001" as both link group and link code.
    m_debit->setText(QStringLiteral("0"));
    m_credit->setText(QStringLiteral("0"));
    m_vingrupo->setText(QStringLiteral("001"));
    m_vincodigo->setText(QStringLiteral("001"));
    m_balco->setFocus();
}

void TFRMAUTOMATICO::btncontaClick()
{
    m_inLookUp = true;
    // The flag keeps the focus loss caused by the lookup window from being checked as a field
    // leave. The picker is restricted to m_posting.groups().
    const auto account = Tfrmlocalizabalco::pick(m_db, m_ui, this, m_posting.groups());
    m_inLookUp = false;
    // A cancelled pick leaves the field as it was, but the focus still returns to the account
    // field.
    if (account) {
        m_balco->setText(account->balco);
        m_contaLabel->setText(ManualPosting::accountLabel(*account));
    }
    m_balco->setFocus();
}

void TFRMAUTOMATICO::btnvinculoClick()
{
    m_inLookUp = true;
    // pickLink writes into the two link fields and their name labels directly.
    WindowParts::pickLink(m_db, m_ui, this, {m_vingrupo, m_vincodigo, m_grupoName, m_codigoName});
    m_inLookUp = false;
}

void TFRMAUTOMATICO::btnokClick()
{
    ManualPosting::Input in;
    in.balco = m_balco->text();
    in.date = m_datae->text();
    in.debit = m_debit->text();
    in.credit = m_credit->text();
    in.origin = origin();
    in.vingrupo = m_vingrupo->text();
    in.vincodigo = m_vincodigo->text();
    in.discri = m_discri->toPlainText();
    // Raised before any check, so message boxes shown by groupLeft, codeLeft or ok() cannot set
    // off fieldLeft through the event filter.
    m_inLookUp = true;
    // A link typed and never left through its field (Ok clicked at once) is
    // checked as leaving the field checks it, before anything is written.
    QLineEdit *badLink = nullptr;
    if (m_posting.groupLeft(in.vingrupo).next != ManualPosting::Next::Stay)
        badLink = m_vingrupo;
    else if (m_posting.codeLeft(in.vingrupo, in.vincodigo).next != ManualPosting::Next::Stay)
        badLink = m_vincodigo;
    // ok() runs only when both link checks answered Stay. An empty result means the posting was
    // written.
    const auto refusal = badLink ? std::nullopt : m_posting.ok(in);
    m_inLookUp = false;
    if (badLink) {
        badLink->setFocus();
        return;
    }
    if (refusal) {
        // Only Account and Date refusals move the focus. Any other refusal leaves the focus where
        // it was.
        if (refusal->focus == ManualPosting::Field::Account)
            m_balco->setFocus();
        else if (refusal->focus == ManualPosting::Field::Date)
            m_datae->setFocus();
        return;
    }
    reload();
    // Selects the newest line, the last one in the reloaded list.
    if (!m_lines.empty())
        m_grid->selectRow(int(m_lines.size()) - 1);
    // The balances are read again for the account just posted, after the write, so they include
    // the new posting.
    showBalances(m_posting.balances(in.balco));
    toBrowse();
}

void TFRMAUTOMATICO::btncancelClick()
{
    toBrowse();
}

void TFRMAUTOMATICO::btnexcluirClick()
{
    if (m_lines.empty())
        return;
    // Without a current index the first line is the one deleted.
    const int current = m_grid->currentIndex().isValid() ? m_grid->currentIndex().row() : 0;
    // The list is read again only when excluir reports a deletion.
    if (m_posting.excluir(m_lines[std::size_t(current)]))
        reload();
}

void TFRMAUTOMATICO::btnorganizarClick()
{
    m_posting.organizar();
    reload();
}

void TFRMAUTOMATICO::btnimprimirClick()
{
    ReportPreview::run(this, [this] { return ManualPostingsReport::make(m_db); });
}

bool TFRMAUTOMATICO::eventFilter(QObject *watched, QEvent *event)
{
    auto *w = qobject_cast<QWidget *>(watched);
    // Objects that are not widgets go to the base filter untouched.
    if (!w)
        return QWidget::eventFilter(watched, event);
    if (event->type() == QEvent::FocusOut) {
        const auto reason = static_cast<QFocusEvent *>(event)->reason();
        // The focus loss is ignored when it comes from switching windows or opening a popup, when
        // the field is disabled, or while a lookup or check is running.
        if (!m_inLookUp && w->isEnabled() && reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
            fieldLeft(w);
        // Returning false lets the line edit handle the focus loss itself as well.
        return false;
    }
    if (event->type() != QEvent::KeyPress)
        return false;
    auto *key = static_cast<QKeyEvent *>(event);
    if (isEnter(key->key()) || key->key() == Qt::Key_Down || key->key() == Qt::Key_Up) {
        // Up moves to the previous field. Enter and Down move to the next one, and the key is
        // consumed.
        focusNextPrevChild(key->key() != Qt::Key_Up);
        return true;
    }
    const bool amount = w == m_debit || w == m_credit;
    // Only printable characters in the amount fields are screened. Backspace, Delete and the arrow
    // keys still reach the field.
    if (amount && !key->text().isEmpty() && key->text().front().isPrint())
        return !AmountKeys::entry(key->text().front());
    return false;
}
