/*
 * Window that maintains the chart of accounts in CONPLA on the MasterDataWindow frame. Through
 * ChartGridModel, the grid lists the code, title, nature and the three totals. Incluir, Alterar
 * and Excluir route edits through m_chart, which is built on m_store. save picks add or retitle by
 * mode, dropPending cancels m_chart's pending work, and the code field is the key the grid returns
 * to after a save. Localizar positions the grid through the account look-up, and Imprimir opens
 * the print-choice dialog with the printing functions.
 */
#include "master/ui/TFrmBalco.h"

#include "data/ChartOfAccounts.h"
#include "master/ui/LookupTableModel.h"
#include "master/ui/TFrmimprimeplano.h"
#include "master/ui/Tfrmlocalizabalco.h"

#include <QFont>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QTableView>

namespace {

// Trimmed TITCO values that mark a row as a system heading.
const QStringList SystemTitles{QStringLiteral("SISTEMA ORCAMENTARIO"), QStringLiteral("SISTEMA FINANCEIRO"),
                               QStringLiteral("SISTEMA PATRIMONIAL"), QStringLiteral("SISTEMA ECONOMICO")};

// Text colour by the system of the account: black, green, blue, teal.
QColor systemColour(const QString &code)
{
    // An empty code counts as 0 and a non-digit first character gives -1, so both fall to black; a
    // code such as "2110" shows green.
    switch (code.isEmpty() ? 0 : code.at(0).digitValue()) {
    case 2:
        return QColor(0, 128, 0);
    case 3:
        return QColor(0, 0, 255);
    case 4:
        return QColor(0, 128, 128);
    default:
        return Qt::black;
    }
}

// The chart's grid: the colours of the system, a system title in bold italic,
// title accounts on a light background, the code centred.
class ChartGridModel : public LookupTableModel {
public:
    using LookupTableModel::LookupTableModel;

    QVariant data(const QModelIndex &index, int role) const override
    {
        if (role == Qt::FontRole) {
            // Rows whose title is not a system heading get no font, so the view's default applies.
            const QString title = record(index.row()).value(QStringLiteral("TITCO")).toString().trimmed();
            if (!SystemTitles.contains(title))
                return {};
            QFont f;
            f.setBold(true);
            f.setItalic(true);
            return f;
        }
        if (role == Qt::TextAlignmentRole) {
            const QString column = record().fieldName(index.column());
            // Other columns take the base model's alignment.
            if (column == u"BALCO")
                return int(Qt::AlignCenter);
            if (column == u"CREDIT" || column == u"DEBIT" || column == u"SALDO")
                return int(Qt::AlignRight | Qt::AlignVCenter);
        }
        return LookupTableModel::data(index, role);
    }
};

} // namespace

// m_store is declared before m_chart, so it is built first and exists when m_chart receives it.
TFrmBalco::TFrmBalco(Database &db, Interaction &ui, MasterPrinting printing, QWidget *parent)
    : MasterDataWindow(db, ui, QStringLiteral("Consulta de Codigo Patrimonial"), QStringLiteral("FrmBalco"), parent),
      m_printing(std::move(printing)), m_store(db), m_chart(db, m_store, ui)
{
    m_codigo = new QLineEdit(this);
    m_codigo->setObjectName(QStringLiteral("edBALCO"));
    m_codigo->setMaxLength(6);
    m_codigo->setFixedWidth(80);
    // The validator accepts up to six digits, the empty text included.
    m_codigo->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,6}")), m_codigo));
    m_descricao = new QLineEdit(this);
    m_descricao->setObjectName(QStringLiteral("edTITCO"));
    m_descricao->setMaxLength(50);
    fields()->addWidget(new QLabel(QStringLiteral("Codigo"), this), 0, 0);
    fields()->addWidget(new QLabel(QStringLiteral("Descrição"), this), 0, 1);
    fields()->addWidget(m_codigo, 1, 0);
    fields()->addWidget(m_descricao, 1, 1);
    fields()->setColumnStretch(1, 1);

    addButton(QStringLiteral("&Incluir"), QStringLiteral("btnincluir"), QStringLiteral("Novo Codigo Patrimonial"),
              [this] { btnincluirClick(); });
    addButton(QStringLiteral("&Alterar"), QStringLiteral("btnalterar"), QStringLiteral("Alterar Codigo Patrimonial"),
              [this] { btnalterarClick(); });
    addButton(QStringLiteral("&Excluir"), QStringLiteral("btnexcluir"), QStringLiteral("Eliminar Codigo Patrimonial"),
              [this] { btnexcluirClick(); });
    addButton(QStringLiteral("&Localizar"), QStringLiteral("btnlocalizar"), {}, [this] { btnlocalizarClick(); });
    addButton(QStringLiteral("Im&primir"), QStringLiteral("btnimprimir"), {}, [this] { btnimprimirClick(); });

    // The chart model replaces the plain one first, so the money columns and colours below are set
    // on it.
    replaceModel(new ChartGridModel(db, this));
    // false keeps zero totals visible instead of blank.
    model().setMoneyColumns({QStringLiteral("CREDIT"), QStringLiteral("DEBIT"), QStringLiteral("SALDO")}, false);
    model().setRowColours([](int, const QSqlRecord &r) -> LookupTableModel::Colours {
        const QString code = r.value(QStringLiteral("BALCO")).toString().trimmed();
        // Accounts that ChartOfAccounts::isTitle accepts get the light background; the invalid
        // colour leaves other rows on the grid's default.
        return {ChartOfAccounts::isTitle(code) ? QColor(0xD9, 0xEC, 0xEC) : QColor(), systemColour(code)};
    });
    LookupTableModel::setSelectionColours(grid(), QColor(0, 0, 128), Qt::white);
    // BALCO is the key that refresh and btnokClick use to find the row again.
    setSql(QStringLiteral("SELECT BALCO, TITCO, D_C, CREDIT, DEBIT, SALDO FROM CONPLA ORDER BY TIP, D_C, BALCO"),
           QStringLiteral("BALCO"));
    setColumnWidths({{QStringLiteral("BALCO"), 70}, {QStringLiteral("TITCO"), 380}, {QStringLiteral("D_C"), 40},
                     {QStringLiteral("CREDIT"), 130}, {QStringLiteral("DEBIT"), 130}, {QStringLiteral("SALDO"), 130}});
    setGridChoosesOk(true);
    // Starts in browse mode, so the grid can be used at once.
    enterBrowse();
}

void TFrmBalco::showRecord(const std::optional<QSqlRecord> &record)
{
    m_codigo->setText(record ? record->value(QStringLiteral("BALCO")).toString().trimmed() : QString());
    m_descricao->setText(record ? record->value(QStringLiteral("TITCO")).toString().trimmed() : QString());
}

void TFrmBalco::btnincluirClick()
{
    enterEdit(Mode::Adding);
    m_codigo->clear();
    m_descricao->clear();
    m_codigo->setFocus();
}

void TFrmBalco::btnalterarClick()
{
    if (!currentRecord())
        return;
    enterEdit(Mode::Changing);
    // The code is locked so that only the title changes; save looks the account up by this code.
    m_codigo->setEnabled(false);
    m_descricao->setFocus();
}

void TFrmBalco::btnexcluirClick()
{
    if (!currentRecord())
        return;
    const RecordStore::Row account = m_chart.find(currentRecord()->value(QStringLiteral("BALCO")).toString());
    // An unknown code finds an empty row and nothing is removed; the grid reloads only after a
    // successful removal.
    if (!account.isEmpty() && m_chart.remove(account) == EditOutcome::Saved)
        refresh();
}

void TFrmBalco::btnlocalizarClick()
{
    if (const auto account = Tfrmlocalizabalco::pick(m_db, m_ui, this))
        positionOn(QStringLiteral("BALCO"), account->balco);
}

void TFrmBalco::btnimprimirClick()
{
    TFrmimprimeplano dialog(m_db, m_printing, this);
    dialog.exec();
}

EditOutcome TFrmBalco::save()
{
    if (mode() == Mode::Changing)
        return m_chart.retitle(m_chart.find(m_codigo->text()), m_descricao->text());
    const EditOutcome outcome = m_chart.add(m_codigo->text(), m_descricao->text());
    // A refused addition puts the cursor back on the code when that field can take focus.
    if (outcome == EditOutcome::Invalid && m_codigo->isEnabled())
        m_codigo->setFocus();
    return outcome;
}

void TFrmBalco::dropPending()
{
    m_chart.cancel();
}

QVariant TFrmBalco::savedKey() const
{
    // btnokClick reads this before refresh refills the fields.
    return m_codigo->text();
}
