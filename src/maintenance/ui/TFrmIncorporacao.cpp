/*
 * Runs the dialog that incorporates patrimony goods, either acquisitions or write-offs, into the
 * journal through PatrimonyIncorporation. showLists copies the goods, the summary by account and
 * origin, and the grand total from the logic into two grid models. Moving the current summary row
 * colours the goods that share its account and origin. Choosing a kind asks the logic again and
 * redraws everything. Incorporar runs the whole write once, reporting progress on the dialog's bar
 * and the renumbering in a Tfrmorganizando window, and the lists are shown again afterwards.
 */
#include "maintenance/ui/TFrmIncorporacao.h"

#include "data/ui/RecordGrid.h"
#include "master/ui/Tfrmorganizando.h"

#include <QAbstractTableModel>
#include <QCoreApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {

using Good = PatrimonyIncorporation::Good;
using Summary = PatrimonyIncorporation::Summary;

// Wraps the alignment as Qt::Alignment so that views read it as an alignment flag.
QVariant rightAligned()
{
    return QVariant::fromValue(Qt::Alignment(Qt::AlignRight | Qt::AlignVCenter));
}

// The grid's selection drawn in the given colours, whether or not it has the focus.
void paintSelection(QTableView *grid, const QColor &background, const QColor &text)
{
    QPalette palette = grid->palette();
    for (const auto group : {QPalette::Active, QPalette::Inactive}) {
        palette.setColor(group, QPalette::Highlight, background);
        palette.setColor(group, QPalette::HighlightedText, text);
        // Ordinary cells are also set to black on white, so only the selection and the colours
        // returned by the models change the look.
        palette.setColor(group, QPalette::Base, Qt::white);
        palette.setColor(group, QPalette::Text, Qt::black);
    }
    grid->setPalette(palette);
}

QLabel *label(const QString &text, const char *name, QWidget *parent)
{
    auto *l = new QLabel(text, parent);
    l->setObjectName(QString::fromLatin1(name));
    return l;
}

} // namespace

// The goods list; the goods of the summary's current account and origin stand out.
class TFrmIncorporacao::GoodsModel : public QAbstractTableModel {
public:
    explicit GoodsModel(QObject *parent) : QAbstractTableModel(parent) {}

    // A copy: the logic reads its lists again while boxes let the grid repaint.
    void reload(const std::vector<Good> &goods)
    {
        beginResetModel();
        m_goods = goods;
        endResetModel();
    }

    // Only the background role is reported as changed, across every cell. The view repaints
    // without a reset and keeps its selection and scroll position.
    void setKey(const QString &balco, const QString &orig, bool any)
    {
        m_balco = balco;
        m_orig = orig;
        m_any = any;
        // With no goods there is no valid cell range to report.
        if (rowCount() > 0)
            emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1), {Qt::BackgroundRole});
    }

    int rowCount(const QModelIndex &parent = {}) const override { return parent.isValid() ? 0 : int(m_goods.size()); }
    int columnCount(const QModelIndex &parent = {}) const override { return parent.isValid() ? 0 : 12; }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        static const char *titles[] = {"DISCR", "CHAPA", "DATAE", "BALCO", "VALOR", "NOTA",
                                       "CODLO", "DESDO", "CODIF", "QUAN1", "REQUI", "ORIG"};
        if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < 12)
            return QString::fromLatin1(titles[section]);
        return {};
    }

    QVariant data(const QModelIndex &index, int role) const override
    {
        if (!index.isValid())
            return {};
        const Good &g = m_goods[std::size_t(index.row())];
        switch (role) {
        case Qt::DisplayRole:
            return text(g, index.column());
        case Qt::BackgroundRole:
            // A good is coloured only when both its account and its origin equal the key. For
            // example, with key balco "101" and orig "A", a good of "101" with orig "B" stays
            // white. While m_any is false, every good is white.
            return m_any && g.balco == m_balco && g.orig == m_orig ? matchingGoodColor() : QColor(Qt::white);
        case Qt::ForegroundRole:
            return QColor(Qt::black);
        case Qt::TextAlignmentRole:
            // Right-aligned are CHAPA, VALOR, CODIF and QUAN1, the numeric columns.
            return index.column() == 1 || index.column() == 4 || index.column() == 8 || index.column() == 9 ? rightAligned()
                                                                                                          : QVariant();
        default:
            return {};
        }
    }

private:
    static QString text(const Good &g, int column)
    {
        switch (column) {
        case 0: return g.discr;
        case 1: return QString::number(g.chapa);
        case 2: return g.datae.toString(QStringLiteral("dd/MM/yyyy"));
        case 3: return g.balco;
        case 4: return g.vato3.toBr();
        case 5: return g.nota;
        case 6: return g.codlo;
        case 7: return g.desdo;
        // CODIF and QUAN1 are optional, and an absent value shows as an empty cell.
        case 8: return g.codif ? QString::number(*g.codif) : QString();
        case 9: return g.quan1 ? g.quan1->toBr() : QString();
        case 10: return g.requi;
        default: return g.orig;
        }
    }

    std::vector<Good> m_goods;
    QString m_balco;
    QString m_orig;
    bool m_any = false;
};

// "RESUMO": the goods' totals by account and origin, rows in alternating colours.
class TFrmIncorporacao::SummaryModel : public QAbstractTableModel {
public:
    explicit SummaryModel(QObject *parent) : QAbstractTableModel(parent) {}

    void reload(const std::vector<Summary> &rows)
    {
        beginResetModel();
        m_rows = rows;
        endResetModel();
    }

    // Out-of-range rows, -1 included, give nullptr. summaryRowChanged relies on this to clear the
    // key.
    const Summary *row(int r) const { return r >= 0 && r < int(m_rows.size()) ? &m_rows[std::size_t(r)] : nullptr; }

    int rowCount(const QModelIndex &parent = {}) const override { return parent.isValid() ? 0 : int(m_rows.size()); }
    int columnCount(const QModelIndex &parent = {}) const override { return parent.isValid() ? 0 : 4; }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        static const char *titles[] = {"BALCO", "TITCO", "ORIGEM", "TOTAL"};
        if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < 4)
            return QString::fromLatin1(titles[section]);
        return {};
    }

    QVariant data(const QModelIndex &index, int role) const override
    {
        if (!index.isValid())
            return {};
        const Summary &s = m_rows[std::size_t(index.row())];
        switch (role) {
        case Qt::DisplayRole:
            switch (index.column()) {
            case 0: return s.balco;
            case 1: return s.titco;
            // Shows the origin as text through PatrimonyIncorporation, while the goods grid shows
            // the raw origin.
            case 2: return PatrimonyIncorporation::origemText(s.orig);
            default: return s.total.toBr();
            }
        case Qt::BackgroundRole:
            return summaryColor(index.row());
        case Qt::ForegroundRole:
            return QColor(Qt::black);
        case Qt::TextAlignmentRole:
            return index.column() == 3 ? rightAligned() : QVariant();
        default:
            return {};
        }
    }

private:
    std::vector<Summary> m_rows;
};

TFrmIncorporacao::TFrmIncorporacao(Database &db, Interaction &ui, QWidget *parent)
    : QDialog(parent),
      m_runUi(
          ui,
          [this](int value, int maximum) {
              // A maximum under 1 is raised to 1. This avoids a 0-to-0 range, which QProgressBar
              // draws as a busy indicator, and the value is clamped inside the range. The callback
              // uses ProgressBar1, so it must not be called before buildFooter has created it.
              ProgressBar1->setRange(0, qMax(maximum, 1));
              ProgressBar1->setValue(qMin(value, qMax(maximum, 1)));
              // Lets the bar repaint during the long work while holding back clicks and keys until
              // the work returns.
              QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
          },
          [] { return false; }),
      m_incorporation(db, m_runUi)
{
    setObjectName(QStringLiteral("FrmIncorporacao"));
    setWindowTitle(QStringLiteral("Incorporação do patrimonio."));
    resize(980, 640);

    m_goods = new GoodsModel(this);
    m_summary = new SummaryModel(this);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(buildChoice());
    layout->addWidget(label(QStringLiteral("Os seguintes Bens foram encontrados para serem incorporados no Diário/Razão."),
                            "Label1", this));
    DBGrid1 = RecordGrid::make(m_goods, this);
    // Cells are selected one at a time. The current summary key, not the selection, marks the
    // goods that matter.
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectItems);
    paintSelection(DBGrid1, selectedCellColor(), Qt::white);
    DBGrid1->setColumnWidth(0, 260);
    layout->addWidget(DBGrid1, 3);

    auto *resumo = label(QStringLiteral("RESUMO"), "Label2", this);
    QFont bold = resumo->font();
    bold.setBold(true);
    resumo->setFont(bold);
    layout->addWidget(resumo);
    DBGrid2 = RecordGrid::make(m_summary, this);
    DBGrid2->setObjectName(QStringLiteral("DBGrid2"));
    paintSelection(DBGrid2, selectedSummaryColor(), Qt::black);
    DBGrid2->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    layout->addWidget(DBGrid2, 2);
    // Each change of the current summary row moves the highlight in the goods grid.
    connect(DBGrid2->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &current) { summaryRowChanged(current.row()); });

    layout->addWidget(buildFooter());
    // The lists are filled once at construction, before any kind has been chosen by a click.
    showLists();
}

TFrmIncorporacao::~TFrmIncorporacao() = default;

QWidget *TFrmIncorporacao::buildChoice()
{
    auto *row = new QWidget(this);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);

    auto *group = new QGroupBox(QStringLiteral("Incorporar"), row);
    group->setObjectName(QStringLiteral("RadioGroup1"));
    auto *choices = new QVBoxLayout(group);
    rbAquisicoes = new QRadioButton(QStringLiteral("Aquisições"), group);
    rbAquisicoes->setObjectName(QStringLiteral("rbAquisicoes"));
    rbBaixas = new QRadioButton(QStringLiteral("Baixas"), group);
    rbBaixas->setObjectName(QStringLiteral("rbBaixas"));
    for (QRadioButton *b : {rbAquisicoes, rbBaixas}) {
        choices->addWidget(b);
        connect(b, &QRadioButton::clicked, this, &TFrmIncorporacao::RadioGroup1Click);
    }
    group->setFixedWidth(200);
    layout->addWidget(group);

    Memo1 = new QPlainTextEdit(row);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setReadOnly(true);
    Memo1->setPlainText(QStringLiteral("As baixas do patrimonio efetuadas por venda não serão \n"
                                       "incorporadas por esse processo visto que essas baixas já \n"
                                       "tenham sido incorporadas pela receita de alienação de Bens."));
    // The notice is exactly as tall as the radio group, so showing it does not change the row's
    // height.
    Memo1->setFixedHeight(group->sizeHint().height());
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Shown only while Baixas is chosen, through RadioGroup1Click.
    Memo1->setVisible(false);
    layout->addWidget(Memo1, 1);
    layout->addStretch();
    return row;
}

QWidget *TFrmIncorporacao::buildFooter()
{
    auto *footer = new QWidget(this);
    auto *layout = new QVBoxLayout(footer);
    layout->setContentsMargins(0, 0, 0, 0);

    auto *totals = new QHBoxLayout;
    totals->addWidget(label(QStringLiteral("Incorporação / Reincorporação de todos os cadastros patrimoniais do exercício atual."),
                            "Label3", footer));
    totals->addStretch();
    lbltotal = label(QString(), "lbltotal", footer);
    QFont bold = lbltotal->font();
    bold.setBold(true);
    lbltotal->setFont(bold);
    lbltotal->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lbltotal->setMinimumWidth(180);
    totals->addWidget(lbltotal);
    layout->addLayout(totals);

    ProgressBar1 = new QProgressBar(footer);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setValue(0);
    layout->addWidget(ProgressBar1);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    btnok = new QPushButton(QStringLiteral("Incorporar"), footer);
    btnok->setObjectName(QStringLiteral("btnok"));
    btncancel = new QPushButton(QStringLiteral("Cancela"), footer);
    btncancel->setObjectName(QStringLiteral("btncancel"));
    for (QPushButton *b : {btnok, btncancel}) {
        // With autoDefault off, neither button becomes the dialog's default, so Enter does not
        // press Incorporar.
        b->setAutoDefault(false);
        b->setMinimumWidth(100);
        buttons->addWidget(b);
    }
    connect(btnok, &QPushButton::clicked, this, &TFrmIncorporacao::btnokClick);
    // "Cancela", and later "Fechar", only rejects the dialog. Nothing already incorporated is
    // undone.
    connect(btncancel, &QPushButton::clicked, this, &QDialog::reject);
    layout->addLayout(buttons);
    return footer;
}

QString TFrmIncorporacao::grandTotalText(Money total)
{
    // Examples: 1.234,50 stays as it is, 0,75 becomes ",75" and -0,75 becomes "-,75".
    QString text = total.toBr();
    // "#,#.00" writes no digit before the comma of an amount under one.
    if (text.startsWith(QStringLiteral("0,")))
        text.remove(0, 1);
    else if (text.startsWith(QStringLiteral("-0,")))
        text.remove(1, 1);
    return text;
}

void TFrmIncorporacao::showLists()
{
    m_goods->reload(m_incorporation.goods());
    m_summary->reload(m_incorporation.summary());
    lbltotal->setText(grandTotalText(m_incorporation.grandTotal()));
    // After the model reset the view has no current index, so this call moves to the first row and
    // emits currentRowChanged.
    if (m_summary->rowCount() > 0)
        DBGrid2->setCurrentIndex(m_summary->index(0, 0));
    // Called directly as well, so the key is also cleared when the summary is empty and no
    // row-change signal comes.
    summaryRowChanged(m_summary->rowCount() > 0 ? 0 : -1);
}

void TFrmIncorporacao::summaryRowChanged(int row)
{
    // Without a summary row no good stands out.
    if (const Summary *current = m_summary->row(row))
        m_goods->setKey(current->balco, current->orig, true);
    else
        m_goods->setKey({}, {}, false);
}

void TFrmIncorporacao::RadioGroup1Click()
{
    // Only the Baixas state is read. When neither button is checked, the kind is Aquisicoes.
    const bool writeOffs = rbBaixas->isChecked();
    Memo1->setVisible(writeOffs);
    m_incorporation.choose(writeOffs ? PatrimonyIncorporation::Kind::Baixas : PatrimonyIncorporation::Kind::Aquisicoes);
    showLists();
}

void TFrmIncorporacao::btnokClick()
{
    // Disabled for good in this dialog, so the incorporation can run only once per opening.
    btnok->setEnabled(false);
    btncancel->setText(QStringLiteral("Fechar"));
    // The renumbering window is created at its first progress report, so it appears only when a
    // renumbering actually runs.
    m_incorporation.setRenumberingProgress([this](int value, int maximum, int overall) {
        if (!m_organizando) {
            m_organizando = std::make_unique<Tfrmorganizando>(this);
            m_organizando->show();
        }
        m_organizando->setPass(value, maximum);
        m_organizando->setOverall(overall);
    });
    try {
        m_incorporation.incorporar();
    } catch (...) {
        // A header the renumbering could not write goes on to the general error
        // box; the incorporation itself was written and the lists show it.
        m_organizando.reset();
        showLists();
        throw;
    }
    // The renumbering window is closed before the lists are read again, on success as in the
    // failure path above.
    m_organizando.reset();
    showLists();
}
