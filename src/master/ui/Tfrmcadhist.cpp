/*
 * A maintenance window for the CONHIS standard histories, built on MasterDataWindow. The
 * constructor puts a code label and a description editor in the base's field grid, adds four
 * buttons and points the grid at CONHIS ordered by HISTO. showRecord fills both widgets from the
 * grid's current row. The buttons switch the base into Adding or Changing mode, or delete through
 * m_histories, which works on m_store. The save, dropPending and savedKey overrides must all use
 * the same test: Adding mode, or no current record, counts as adding.
 */
#include "master/ui/Tfrmcadhist.h"

#include "master/ui/LookupTableModel.h"

#include <QFontDatabase>
#include <QGridLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTableView>

// m_histories is built from m_store, so m_store has to stay declared before m_histories in the
// class; members are constructed in declaration order.
Tfrmcadhist::Tfrmcadhist(Database &db, Interaction &ui, MasterPrinting printing, QWidget *parent)
    : MasterDataWindow(db, ui, QStringLiteral("Cadastro de Históricos"), QStringLiteral("frmcadhist"), parent),
      m_printing(std::move(printing)), m_store(db), m_histories(db, m_store, ui)
{
    m_codigo = new QLabel(this);
    m_codigo->setObjectName(QStringLiteral("DBText1"));
    QFont bold = m_codigo->font();
    bold.setBold(true);
    bold.setPointSize(bold.pointSize() + 4);
    m_codigo->setFont(bold);
    m_codigo->setMinimumWidth(60);
    m_descricao = new QPlainTextEdit(this);
    m_descricao->setObjectName(QStringLiteral("edDISCRI"));
    m_descricao->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    m_descricao->setFixedHeight(70);
    m_descricao->setTabChangesFocus(true);
    fields()->addWidget(m_codigo, 0, 0, Qt::AlignTop);
    fields()->addWidget(new QLabel(QStringLiteral("Descrição"), this), 0, 1, Qt::AlignTop);
    fields()->addWidget(m_descricao, 0, 2);
    fields()->setColumnStretch(2, 1);

    addButton(QStringLiteral("&Excluir"), QStringLiteral("btnexcluir"), QStringLiteral("Elimina Histórico"),
              [this] { btnexcluirClick(); });
    addButton(QStringLiteral("&Incluir"), QStringLiteral("btnincluir"), QStringLiteral("Cadastra novo Histórico"),
              [this] { btnincluirClick(); });
    addButton(QStringLiteral("&Alterar"), QStringLiteral("btnalterar"), QStringLiteral("Altera Histórico Selecionado"),
              [this] { btnalterarClick(); });
    addButton(QStringLiteral("Im&primir"), QStringLiteral("btnimprimir"), QStringLiteral("Imprime Lista de Históricos"),
              [this] { btnimprimirClick(); });

    // Row colours depend only on the row index and alternate line by line, whatever the record
    // holds.
    model().setRowColours([](int row, const QSqlRecord &) { return LookupTableModel::alternating(row); });
    LookupTableModel::setSelectionColours(grid(), LookupTableModel::selectedBackground(), Qt::black);
    setSql(QStringLiteral("select * from CONHIS order by HISTO"), QStringLiteral("HISTO"));
    setColumnWidths({{QStringLiteral("HISTO"), 70}, {QStringLiteral("DISCRI"), 900}});
}

void Tfrmcadhist::showRecord(const std::optional<QSqlRecord> &record)
{
    // With no record (an empty grid) both widgets are cleared, so no stale history stays on
    // screen.
    m_codigo->setText(record ? record->value(QStringLiteral("HISTO")).toString() : QString());
    m_descricao->setPlainText(record ? record->value(QStringLiteral("DISCRI")).toString() : QString());
}

void Tfrmcadhist::btnincluirClick()
{
    enterEdit(Mode::Adding);
    // The code is given when the history is written.
    m_codigo->setText(QStringLiteral("0"));
    m_descricao->clear();
    m_descricao->setFocus();
}

void Tfrmcadhist::btnalterarClick()
{
    // With no current row there is nothing to change, and the window stays out of edit mode.
    if (!currentRecord())
        return;
    enterEdit(Mode::Changing);
    m_descricao->setFocus();
}

void Tfrmcadhist::btnexcluirClick()
{
    if (!currentRecord())
        return;
    // The grid is reloaded only when the removal reports Saved; any other outcome leaves the list
    // as it was.
    if (m_histories.remove(currentRow()) == EditOutcome::Saved)
        refresh();
}

void Tfrmcadhist::btnimprimirClick()
{
    // The printing hook is an optional function object; when none was given, the button does
    // nothing.
    if (m_printing.histories)
        m_printing.histories(this, m_db);
}

EditOutcome Tfrmcadhist::save()
{
    const QString text = m_descricao->toPlainText();
    // Before any "&Incluir" or "&Alterar" the description is already open to
    // typing: "Ok" then changes the history the grid is on (adds one to an
    // empty list).
    if (mode() == Mode::Adding || !currentRecord())
        return m_histories.add(text);
    return m_histories.change(currentRow(), text);
}

void Tfrmcadhist::dropPending()
{
    m_histories.cancel();
}

QVariant Tfrmcadhist::savedKey() const
{
    // Follows the same test as save: after an add, the key is the code the store handed out last;
    // otherwise it is the HISTO of the row that was changed.
    return mode() == Mode::Adding || !currentRecord() ? QVariant(m_store.lastCode()) : currentRecord()->value(QStringLiteral("HISTO"));
}
