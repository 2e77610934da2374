/*
 * Builds the routine journal maintenance window as one column: toolbar, filter box, warning
 * banner, journal grid and totals panel. The filter fields are read into MaintenanceFilter, whose
 * grid condition reopens the grid and whose totals condition shows or hides the totals. Adding and
 * changing ask RoutineMaintenance first, then run the Tfrmmanu dialog on this window's own journal
 * store; an accepted dialog reopens the grid on the current condition at the edited sequence. The
 * event filter watches the filter fields: leaving a link field on an unknown group or code opens
 * the link look-up, and keys typed into the amount field go through AmountKeys. m_inLookUp stops
 * the look-up's own focus changes from starting it again.
 */
#include "maintenance/ui/Tfrmmanutencao.h"

#include "data/DbError.h"
#include "data/Interaction.h"
#include "data/ui/ScreenState.h"
#include "maintenance/ui/JournalGridModel.h"
#include "maintenance/ui/Tfrmmanu.h"
#include "maintenance/ui/WindowParts.h"
#include "master/AmountKeys.h"
#include "master/LinkTree.h"
#include "master/ui/TFrmPesquisaVinculo.h"
#include "master/ui/Tfrmlocalizabalco.h"
#include "master/ui/Tfrmlocalizacondia.h"
#include "master/ui/Tfrmorganizando.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

using WindowParts::button;
using WindowParts::lookUpButton;
using WindowParts::caption;

} // namespace

// Base classes are built before members, so m_journal from MaintenanceWindow already exists when
// m_maintenance takes a reference to it.
Tfrmmanutencao::Tfrmmanutencao(Database &db, Interaction &ui, QWidget *parent)
    : MaintenanceWindow(db, ui, JournalScope::wholeJournal(), JournalGridModel::routineColumns(),
                        {60, 65, 230, 85, 100, 100, 80, 85, 280, 260}, parent),
      m_maintenance(db, m_journal, ui)
{
    setObjectName(QStringLiteral("frmmanutencao"));
    setWindowTitle(QStringLiteral("Manutenção do Diário"));
    // A double-click on a row does the same as "Alterar".
    connect(m_grid, &QTableView::doubleClicked, this, [this] { btnalterarClick(); });

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(buildToolBar({
        {"&Incluir", "btnincluir", nullptr, [this] { btnincluirClick(); }},
        {"&Alterar", "btnalterar", nullptr, [this] { btnalterarClick(); }},
        {"&Eliminar", "btneliminar", nullptr, [this] { btneliminarClick(); }},
        {"&Organizar", "btnorganizar", "Coloca Lançamentos em Ordem", [this] { btnorganizarClick(); }},
        {"&Localizar", "btnlocalizar", nullptr, [this] { btnlocalizarClick(); }},
    }));
    layout->addWidget(buildFilters());
    layout->addWidget(buildBanner(QStringLiteral("\"ATENÇÃO\" - Lançamentos iniciais não devem ser feitos aqui !!! ( E sim em "
                                                 "\"Lançamentos Iniciais\" - \"Manual\")")));
    layout->addWidget(m_grid, 1);
    layout->addWidget(buildTotals());

    // The store is opened before the grid is. The empty condition is the same one "TIRAR FILTRO"
    // uses.
    m_journal.open();
    openGrid({});
}

Tfrmmanutencao::~Tfrmmanutencao() = default;

QWidget *Tfrmmanutencao::buildFilters()
{
    auto *box = new QGroupBox(QStringLiteral("FILTROS"), this);
    box->setObjectName(QStringLiteral("GroupBox1"));
    auto *row = new QHBoxLayout(box);

    m_conta = filterEdit(QStringLiteral("edconta"), 80);
    m_conta->setMaxLength(6);
    // The pattern allows zero to six digits, so an empty account field is still accepted.
    m_conta->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,6}")), m_conta));
    m_contaLookUp = lookUpButton(QStringLiteral("btnconta"), QString(), box);
    connect(m_contaLookUp, &QToolButton::clicked, this, [this] { btncontaClick(); });

    // The link fields have a length limit but no validator; they are checked when the focus leaves
    // them, in eventFilter.
    m_vingrupo = filterEdit(QStringLiteral("edVINGRUPO"), 50);
    m_vingrupo->setMaxLength(3);
    m_vincodigo = filterEdit(QStringLiteral("edVINCODIGO"), 50);
    m_vincodigo->setMaxLength(3);
    m_vinculoLookUp = lookUpButton(QStringLiteral("btnvinculo"), QStringLiteral("Consulta tabela de Vinculos"), box);
    connect(m_vinculoLookUp, &QToolButton::clicked, this, [this] { btnvinculoClick(); });

    m_tipo = new QComboBox(box);
    m_tipo->setObjectName(QStringLiteral("cbtipo"));
    m_tipo->setMaxVisibleItems(22);
    for (const auto &item : MaintenanceFilter::kindItems())
        m_tipo->addItem(item.text);
    // Index -1 means no kind is chosen, and fields() passes that -1 on unchanged.
    m_tipo->setCurrentIndex(-1);
    m_tipo->setMinimumWidth(230);

    m_valor = filterEdit(QStringLiteral("edvalor"), 100);

    // These are made with button(), so Enter in a filter field does not press them.
    QPushButton *filtrar = button(QStringLiteral("FILTRAR"), QStringLiteral("btnfiltrar"), box);
    QPushButton *tirar = button(QStringLiteral("TIRAR FILTRO"), QStringLiteral("btntirar"), box);
    connect(filtrar, &QPushButton::clicked, this, [this] { btnfiltrarClick(); });
    connect(tirar, &QPushButton::clicked, this, [this] { btntirarClick(); });

    row->addWidget(caption(QStringLiteral("CONTA"), box));
    row->addWidget(m_conta);
    row->addWidget(m_contaLookUp);
    row->addSpacing(12);
    row->addWidget(caption(QStringLiteral("VINCULO"), box));
    row->addWidget(m_vingrupo);
    row->addWidget(m_vincodigo);
    row->addWidget(m_vinculoLookUp);
    row->addSpacing(12);
    row->addWidget(caption(QStringLiteral("TIPO DE LANÇAMENTO"), box));
    row->addWidget(m_tipo);
    row->addSpacing(12);
    row->addWidget(caption(QStringLiteral("VALOR"), box));
    row->addWidget(m_valor);
    row->addSpacing(12);
    row->addWidget(filtrar);
    row->addWidget(tirar);
    row->addStretch();
    return box;
}

void Tfrmmanutencao::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Any journal updates still pending are dropped each time the window is shown. enableFilters
    // runs after the screen call, so the filter widgets always end up enabled with the
    // application's base colour.
    m_journal.cancelUpdates();
    ScreenState::bloqueia_tela(this);
    enableFilters();
}

// Each of the seven widgets gets the application's Base colour in all three palette groups, so a
// disabled field would look the same as an enabled one.
void Tfrmmanutencao::enableFilters()
{
    for (QWidget *w : std::initializer_list<QWidget *>{m_conta, m_contaLookUp, m_vingrupo, m_vincodigo, m_vinculoLookUp,
                                                       m_valor, m_tipo}) {
        w->setEnabled(true);
        QPalette p = w->palette();
        for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
            p.setColor(group, QPalette::Base, QApplication::palette(w).color(QPalette::Base));
        w->setPalette(p);
    }
}

MaintenanceFilter::Fields Tfrmmanutencao::fields() const
{
    // The values go in this order: link group, link code, account, amount, then the kind index.
    return {m_vingrupo->text(), m_vincodigo->text(), m_conta->text(), m_valor->text(), m_tipo->currentIndex()};
}

void Tfrmmanutencao::btnfiltrarClick()
{
    filter();
    if (m_grid->isEnabled())
        m_grid->setFocus();
}

// A BadAmount shows its text and leaves the grid and the totals as they were. If openGrid fails,
// the totals are not touched either. An empty totals condition hides the panel.
void Tfrmmanutencao::filter()
{
    const MaintenanceFilter::Fields f = fields();
    QString condition;
    try {
        condition = MaintenanceFilter::gridCondition(f);
    } catch (const MaintenanceFilter::BadAmount &e) {
        m_ui.message(e.text(), {}, Interaction::Icon::Error);
        return;
    }
    if (!openGrid(condition))
        return;
    const QString totals = MaintenanceFilter::totalsCondition(f);
    if (totals.isEmpty())
        hideTotals();
    else
        showTotals(totals);
}

void Tfrmmanutencao::btntirarClick()
{
    openGrid({});
    hideTotals();
}

void Tfrmmanutencao::edit(EntryEditor::Mode mode, const JournalRow &row)
{
    // The sequence is copied before the dialog runs. On accept, the grid reopens on the same
    // condition and is placed on that entry.
    const double key = row.sequencia;
    Tfrmmanu editor(m_db, m_ui, &m_journal, mode, row, this);
    if (editor.exec() == QDialog::Accepted)
        openGrid(m_model->condition(), key);
}

void Tfrmmanutencao::btnincluirClick()
{
    // An empty optional from incluir means the dialog is not opened at all.
    if (const auto row = m_maintenance.incluir())
        edit(EntryEditor::Mode::Inclusao, *row);
}

void Tfrmmanutencao::btnalterarClick()
{
    const JournalRow *row = currentRow();
    // Without a current row, or when alterar refuses, no dialog opens.
    if (!row || !m_maintenance.alterar(*row))
        return;
    edit(EntryEditor::Mode::Alteracao, *row);
}

void Tfrmmanutencao::btneliminarClick()
{
    deleteCurrent(m_maintenance);
}

void Tfrmmanutencao::btnlocalizarClick()
{
    const auto entry = Tfrmlocalizacondia::pick(m_db, m_ui, this);
    if (!entry)
        return;
    // A negative result means the chosen entry is not among the grid's rows. The cursor then stays
    // where it is, but the grid still takes the focus.
    const int row = m_model->locate(entry->sequencia);
    if (row >= 0)
        goTo(row);
    if (m_grid->isEnabled())
        m_grid->setFocus();
}

void Tfrmmanutencao::btnorganizarClick()
{
    // processEvents lets the progress window paint before the long renumbering starts.
    Tfrmorganizando progress(this);
    progress.show();
    QApplication::processEvents();
    const JournalRow *row = currentRow();
    // The current entry's sequence is kept, or 0 when there is no row. After the renumbering the
    // grid reopens with no filter on that sequence.
    const double keep = row ? row->sequencia : 0;
    try {
        renumber([this, &progress] {
            m_maintenance.organizar([&progress](int value, int maximum, int overall) {
                progress.setPass(value, maximum);
                progress.setOverall(overall);
            });
        });
    } catch (...) {
        // The progress window is hidden before the exception is passed on to the caller.
        progress.hide();
        throw;
    }
    openGrid({}, keep);
}

void Tfrmmanutencao::btncontaClick()
{
    if (const auto account = Tfrmlocalizabalco::pick(m_db, m_ui, this))
        m_conta->setText(account->balco);
}

void Tfrmmanutencao::btnvinculoClick()
{
    // While the picker is open, the link fields lose the focus to it; linkFieldLeft sees this flag
    // and does nothing. afterLinkLookUp runs whether a link was chosen or not.
    m_inLookUp = true;
    if (const auto link = TFrmPesquisaVinculo::pick(m_db, m_ui, this)) {
        m_vingrupo->setText(link->vingrupo);
        m_vincodigo->setText(link->vincodigo);
    }
    m_inLookUp = false;
    afterLinkLookUp();
}

// Back in the link group field, whose text is now the chosen link or still the
// one that led here: leaving it again is what would ask once more.
void Tfrmmanutencao::afterLinkLookUp()
{
    m_vingrupo->setFocus();
    filter();
}

void Tfrmmanutencao::linkFieldLeft(QLineEdit *field)
{
    const QString group = m_vingrupo->text();
    // A window being closed loses its focus too: that is no leaving of the field.
    if (field->text().isEmpty() || m_inLookUp || !field->isVisible())
        return;
    // The group field is checked alone. The code field is checked together with the group, so for
    // example a known group with an unknown code still opens the look-up.
    const bool known = field == m_vingrupo ? LinkTree::groupName(m_db, group).has_value()
                                           : LinkTree::codeName(m_db, group, m_vincodigo->text()).has_value();
    if (!known)
        btnvinculoClick();
}

bool Tfrmmanutencao::eventFilter(QObject *watched, QEvent *event)
{
    auto *edit = qobject_cast<QLineEdit *>(watched);
    if (!edit || !m_filterFields.contains(edit))
        return MaintenanceWindow::eventFilter(watched, event);
    if (event->type() == QEvent::FocusOut && (edit == m_vingrupo || edit == m_vincodigo)) {
        const auto reason = static_cast<QFocusEvent *>(event)->reason();
        // Switching to another window or opening a popup does not count as leaving the field.
        // False is returned so the field still gets its focus-out.
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
            linkFieldLeft(edit);
        return false;
    }
    if (event->type() != QEvent::KeyPress)
        return false;
    auto *key = static_cast<QKeyEvent *>(event);
    // A printable key is looked up in AmountKeys. A different character is inserted in its place
    // and the key is swallowed; a key with no mapping is swallowed; a key that maps to itself goes
    // on to the base filter.
    if (edit == m_valor && !key->text().isEmpty() && key->text().front().isPrint()) {
        const auto c = AmountKeys::search(key->text().front());
        if (c && *c != key->text().front())
            m_valor->insert(QString(*c));
        return !c || *c != key->text().front();
    }
    return MaintenanceWindow::eventFilter(watched, event);
}
