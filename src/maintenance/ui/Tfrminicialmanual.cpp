/*
 * Builds the opening entries window on MaintenanceWindow: a toolbar, a banner, filter fields, the
 * grid and the totals. The filter fields are turned by MaintenanceFilter into one condition for
 * the grid and one for the totals. A bad amount shows an error and changes nothing. Editing runs
 * TFrmInicialManu modally over this window's m_journal, then reopens the journal and the grid with
 * the same condition and row. Organising renumbers through OpeningMaintenance and then searches
 * the reloaded grid for the entry that was current.
 */
#include "maintenance/ui/Tfrminicialmanual.h"

#include "data/Interaction.h"
#include "data/ui/ScreenState.h"
#include "maintenance/ui/TFrmInicialManu.h"
#include "master/AmountKeys.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// Typed in capitals, as the title field of the chart shows them.
class UpperCase : public QValidator {
public:
    using QValidator::QValidator;
    // Every text is accepted once it has been upper-cased in place, so "abc" is stored as "ABC"
    // and no typed text is refused.
    State validate(QString &input, int &) const override
    {
        input = input.toUpper();
        return Acceptable;
    }
};

} // namespace

// m_maintenance is given m_journal, a member of the base class, which is already constructed by
// the time this member is.
Tfrminicialmanual::Tfrminicialmanual(Database &db, Interaction &ui, QWidget *parent)
    : MaintenanceWindow(db, ui, JournalScope::openingEntries(), JournalGridModel::openingColumns(),
                        {60, 65, 230, 85, 100, 100, 70, 75, 260, 40, 50, 40}, parent),
      m_maintenance(db, m_journal, ui)
{
    setObjectName(QStringLiteral("frminicialmanual"));
    setWindowTitle(QStringLiteral("Lançamentos Anuais Iniciais Manutenção."));
    m_grid->setSelectionBehavior(QAbstractItemView::SelectItems);
    connect(m_grid, &QTableView::doubleClicked, this, [this] { btnalterarClick(); });
    m_grid->horizontalHeader()->setSectionsClickable(true);
    // Clicking a header sorts by that column and keeps the current filter (see orderBy).
    connect(m_grid->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int column) { orderBy(column); });

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(buildToolBar({
        {"&Incluir", "btnincluir", "Cadastra novo Lançamento", [this] { btnincluirClick(); }},
        {"&Alterar", "btnalterar", "Altera Lançamento", [this] { btnalterarClick(); }},
        {"&Excluir", "btnexcluir", "Elimina Lançamento", [this] { btnexcluirClick(); }},
        {"&Organizar", "btnorganizar", "Coloca Lançamentos em Ordem", [this] { btnorganizarClick(); }},
    }));
    layout->addWidget(buildBanner(QStringLiteral("SOMENTE LANÇAMENTOS INICIAIS")));
    layout->addWidget(buildFilters());
    layout->addWidget(m_grid, 1);
    layout->addWidget(buildTotals());
}

Tfrminicialmanual::~Tfrminicialmanual() = default;

QWidget *Tfrminicialmanual::buildFilters()
{
    auto *panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("pnlfiltro"));
    auto *row = new QHBoxLayout(panel);
    row->setContentsMargins(0, 0, 0, 0);
    // The account filter takes at most six characters, and the two link fields take at most three.
    m_conta = filterEdit(QStringLiteral("edconta"), 80);
    m_conta->setMaxLength(6);
    m_titulo = filterEdit(QStringLiteral("edtitulo"), 230);
    m_titulo->setValidator(new UpperCase(m_titulo));
    m_valor = filterEdit(QStringLiteral("edvalor"), 100);
    m_vingrupo = filterEdit(QStringLiteral("edvingrupo"), 50);
    m_vingrupo->setMaxLength(3);
    m_vincodigo = filterEdit(QStringLiteral("edvincodigo"), 50);
    m_vincodigo->setMaxLength(3);
    const std::pair<const char *, QLineEdit *> fields[] = {
        {"Conta", m_conta}, {"Titulo da conta", m_titulo}, {"Valor", m_valor}, {"Vin Gru", m_vingrupo}, {"Vin Cod", m_vincodigo}};
    for (const auto &[text, edit] : fields) {
        // Open for typing while the window browses.
        edit->setProperty("tag", 99);
        row->addWidget(new QLabel(QString::fromUtf8(text), panel));
        row->addWidget(edit);
    }
    auto *filtrar = new QPushButton(QStringLiteral("&Filtrar"), panel);
    filtrar->setObjectName(QStringLiteral("btnfiltrar"));
    auto *tirar = new QPushButton(QStringLiteral("&Tirar Filtro"), panel);
    tirar->setObjectName(QStringLiteral("btntirar"));
    for (QPushButton *b : {filtrar, tirar}) {
        b->setAutoDefault(false);
        row->addWidget(b);
    }
    connect(filtrar, &QPushButton::clicked, this, [this] { btnfiltrarClick(); });
    connect(tirar, &QPushButton::clicked, this, [this] { btntirarClick(); });
    row->addStretch();
    return panel;
}

void Tfrminicialmanual::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // On every show, pending journal updates are dropped and the journal is reopened. The grid
    // then opens with an empty condition, so a filter left from an earlier showing does not carry
    // over.
    ScreenState::bloqueia_tela(this);
    m_journal.cancelUpdates();
    m_journal.open();
    openGrid({});
}

MaintenanceFilter::Fields Tfrminicialmanual::fields() const
{
    MaintenanceFilter::Fields f;
    f.conta = m_conta->text();
    f.titulo = m_titulo->text();
    f.valor = m_valor->text();
    f.vingrupo = m_vingrupo->text();
    f.vincodigo = m_vincodigo->text();
    return f;
}

void Tfrminicialmanual::btnfiltrarClick()
{
    const MaintenanceFilter::Fields f = fields();
    QString grid, totals;
    try {
        // Both conditions are built before anything is reopened, so a BadAmount from either one
        // leaves the grid and the totals exactly as they were.
        grid = MaintenanceFilter::gridCondition(f);
        totals = MaintenanceFilter::totalsCondition(f, MaintenanceFilter::TotalsRule::LikeTheGrid);
    } catch (const MaintenanceFilter::BadAmount &e) {
        m_ui.message(e.text(), {}, Interaction::Icon::Error);
        return;
    }
    // If the grid cannot be opened, the totals are left untouched.
    if (!openGrid(grid))
        return;
    // An empty totals condition hides the totals panel instead of showing totals that are not
    // filtered.
    if (totals.isEmpty())
        hideTotals();
    else
        showTotals(totals);
}

void Tfrminicialmanual::btntirarClick()
{
    // Only the condition is cleared: the filter fields keep their text, so "Filtrar" can apply it
    // again.
    openGrid({});
    hideTotals();
}

void Tfrminicialmanual::orderBy(int column)
{
    m_model->setOrderColumn(column);
    // The model's current condition is reused, so sorting does not drop a filter that is in force.
    openGrid(m_model->condition());
}

void Tfrminicialmanual::edit(EntryEditor::Mode mode, const JournalRow &row)
{
    // The editor writes into this window's journal. The row position and the condition are taken
    // now, because the model is closed before the write and cannot be asked afterwards.
    TFrmInicialManu editor(m_db, m_ui, &m_journal, mode, row, this);
    const int position = m_grid->currentIndex().row();
    const QString condition = m_model->condition();
    // "Ok" renumbers the opening entries: the grid lets the journal go first.
    connect(&editor, &TFrmInicialManu::aboutToWrite, this, [this] { m_model->close(); });
    // When the editor is cancelled, nothing is reloaded.
    if (editor.exec() != QDialog::Accepted)
        return;
    // The model was closed by aboutToWrite, so the journal and the grid are reopened with the
    // saved condition. goTo restores the same row index, which after renumbering may hold a
    // different entry.
    m_journal.open();
    openGrid(condition);
    goTo(position);
}

void Tfrminicialmanual::btnincluirClick()
{
    edit(EntryEditor::Mode::Inclusao, OpeningMaintenance::incluir(currentRow()));
}

void Tfrminicialmanual::btnalterarClick()
{
    const JournalRow *row = currentRow();
    // Nothing opens when there is no current row or when alterar refuses that row.
    if (!row || !m_maintenance.alterar(*row))
        return;
    edit(EntryEditor::Mode::Alteracao, *row);
}

void Tfrminicialmanual::btnexcluirClick()
{
    deleteCurrent(m_maintenance);
}

void Tfrminicialmanual::btnorganizarClick()
{
    const JournalRow *row = currentRow();
    // The current entry's seq is remembered so it can be found again once renumbering has reloaded
    // the grid unfiltered. When there is no row, or seq is 0, the search is skipped.
    const std::optional<qint64> keep = row ? row->seq : std::nullopt;
    renumber([this] { m_maintenance.organizar(); });
    openGrid({});
    if (!keep || *keep == 0)
        return;
    // The model may load rows in batches. When r reaches the loaded count, more rows are fetched
    // if possible. For example, with 256 rows loaded, r = 256 triggers fetchMore and the search
    // goes on. The loop stops once r passes the last row with nothing left to fetch.
    for (int r = 0;; ++r) {
        if (r == m_model->rowCount() && m_model->canFetchMore({}))
            m_model->fetchMore({});
        if (r >= m_model->rowCount())
            return;
        if (m_model->row(r).seq == keep) {
            goTo(r);
            return;
        }
    }
}
