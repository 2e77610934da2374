/*
 * Gives the journal maintenance windows their shared parts. The constructor builds the grid over a
 * JournalGridModel holding the window's scope and columns, and helpers build the tool bar, banner,
 * filter fields and totals bar that each window lays out. Reading goes through openGrid, which
 * goes back to the condition shown before when the database rejects a filter. deleteCurrent and
 * renumber wrap JournalMaintenance calls and reopen the grid or JournalStore around them. Filter
 * fields are recorded in m_filterFields, so eventFilter can turn Enter into filter() and the arrow
 * keys into focus moves.
 */
#include "maintenance/ui/MaintenanceWindow.h"

#include "data/DbError.h"
#include "data/Interaction.h"
#include "data/ui/RecordGrid.h"
#include "maintenance/JournalMaintenance.h"
#include "maintenance/MaintenanceFilter.h"
#include "maintenance/ui/WindowParts.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

namespace {

using WindowParts::button;
using WindowParts::caption;

bool isEnter(int key)
{
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

} // namespace

MaintenanceWindow::MaintenanceWindow(Database &db, Interaction &ui, JournalScope scope,
                                     QList<JournalGridModel::Column> columns, const QList<int> &columnWidths,
                                     QWidget *parent)
    : QWidget(parent), m_db(db), m_ui(ui), m_journal(db)
{
    // The window deletes itself when closed, and the model, its child, goes with it.
    setAttribute(Qt::WA_DeleteOnClose);
    m_model = new JournalGridModel(db, std::move(scope), std::move(columns), this);
    m_grid = RecordGrid::make(m_model, this);
    m_grid->horizontalHeader()->setStretchLastSection(true);
    QPalette p = m_grid->palette();
    for (auto group : {QPalette::Active, QPalette::Inactive}) {
        p.setColor(group, QPalette::Highlight, QColor(247, 222, 156));
        p.setColor(group, QPalette::HighlightedText, Qt::black);
    }
    m_grid->setPalette(p);
    // Widths past the model's column count are ignored; columns without a width keep the default.
    for (int c = 0; c < columnWidths.size() && c < m_model->columnCount(); ++c)
        m_grid->setColumnWidth(c, columnWidths[c]);
}

QWidget *MaintenanceWindow::buildToolBar(const QList<Action> &actions)
{
    auto *bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("ToolBar1"));
    auto *row = new QHBoxLayout(bar);
    row->setContentsMargins(0, 0, 0, 0);
    for (const Action &a : actions) {
        QPushButton *b = button(QString::fromUtf8(a.text), QString::fromUtf8(a.objectName), bar);
        b->setMinimumWidth(100);
        if (a.hint)
            b->setToolTip(QString::fromUtf8(a.hint));
        // Each button runs its action in the window's context, so the connection ends with the
        // window.
        connect(b, &QPushButton::clicked, this, a.run);
        row->addWidget(b);
    }
    row->addStretch();
    return bar;
}

QLabel *MaintenanceWindow::buildBanner(const QString &text)
{
    auto *banner = new QLabel(text, this);
    banner->setObjectName(QStringLiteral("lblatencao"));
    QFont bold = banner->font();
    bold.setBold(true);
    bold.setPointSize(bold.pointSize() + 1);
    banner->setFont(bold);
    return banner;
}

QLineEdit *MaintenanceWindow::filterEdit(const QString &objectName, int width)
{
    auto *e = new QLineEdit(this);
    e->setObjectName(objectName);
    e->setFixedWidth(width);
    // The field is recorded as well as watched, so eventFilter acts only on these edits.
    e->installEventFilter(this);
    m_filterFields << e;
    return e;
}

QWidget *MaintenanceWindow::buildTotals()
{
    auto *bottom = new QWidget(this);
    auto *row = new QHBoxLayout(bottom);
    row->setContentsMargins(0, 0, 0, 0);
    m_totals = new QWidget(bottom);
    m_totals->setObjectName(QStringLiteral("pnltotais"));
    auto *totals = new QHBoxLayout(m_totals);
    totals->setContentsMargins(0, 0, 0, 0);
    const auto value = [this](const QString &name) {
        auto *l = new QLabel(m_totals);
        l->setObjectName(name);
        l->setMinimumWidth(90);
        l->setFrameShape(QFrame::StyledPanel);
        return l;
    };
    m_totalConta = value(QStringLiteral("lblconta"));
    m_totalDc = value(QStringLiteral("lbldc"));
    m_totalCredito = value(QStringLiteral("lblcredito"));
    m_totalDebito = value(QStringLiteral("lbldebito"));
    m_totalSaldo = value(QStringLiteral("lblsaldo"));
    m_totalDc->setMinimumWidth(30);
    for (auto [text, label] : {std::pair{"CONTA", m_totalConta}, std::pair{"D/C", m_totalDc},
                               std::pair{"CREDITO", m_totalCredito}, std::pair{"DEBITO", m_totalDebito},
                               std::pair{"SALDO", m_totalSaldo}}) {
        totals->addWidget(caption(QString::fromUtf8(text), m_totals));
        totals->addWidget(label);
    }
    // Hidden until showTotals fills it in.
    m_totals->hide();
    row->addWidget(m_totals);
    row->addStretch();
    // Present as in every editing window; these windows edit in their editors.
    row->addWidget(button(QStringLiteral("Ok"), QStringLiteral("btnok"), bottom));
    row->addWidget(button(QStringLiteral("Cancela"), QStringLiteral("btncancel"), bottom));
    return bottom;
}

const JournalRow *MaintenanceWindow::currentRow() const
{
    const QModelIndex current = m_grid->currentIndex();
    return current.isValid() ? &m_model->row(current.row()) : nullptr;
}

void MaintenanceWindow::goTo(int row)
{
    // Rows out of range, including the -1 that locate returns, fall back to the first row; on an
    // empty grid nothing is selected.
    if (row < 0 || row >= m_model->rowCount())
        row = m_model->rowCount() > 0 ? 0 : -1;
    if (row < 0)
        return;
    m_grid->setCurrentIndex(m_model->index(row, 0));
    m_grid->scrollTo(m_model->index(row, 0));
}

bool MaintenanceWindow::openGrid(const QString &condition, double keepSequencia)
{
    // The shown condition is kept before open replaces it, so a rejected filter can fall back to
    // it.
    const QString shown = m_model->condition();
    try {
        m_model->open(condition);
    } catch (const DbError &e) {
        // A typed filter the database cannot compare (a character outside its
        // code page, say) is told, and the grid stays as it was.
        m_ui.message(e.driverText(), {}, Interaction::Icon::Error);
        m_model->open(shown);
        return false;
    }
    // A nonzero key reselects that row after reading on to it; zero selects the first row.
    goTo(keepSequencia != 0 ? m_model->locate(keepSequencia) : 0);
    return true;
}

void MaintenanceWindow::showTotals(const QString &condition)
{
    std::optional<MaintenanceFilter::Totals> t;
    try {
        t = MaintenanceFilter::firstTotals(m_db, condition, m_model->scope());
    } catch (const DbError &e) {
        m_ui.message(e.driverText(), {}, Interaction::Icon::Error);
        hideTotals();
        return;
    }
    // When firstTotals finds nothing, the labels are blanked but the bar is still shown.
    m_totalConta->setText(t ? t->balco : QString());
    m_totalDc->setText(t ? t->d_c : QString());
    m_totalCredito->setText(t ? MaintenanceFilter::totalText(t->credit) : QString());
    m_totalDebito->setText(t ? MaintenanceFilter::totalText(t->debit) : QString());
    m_totalSaldo->setText(t ? MaintenanceFilter::totalText(t->saldo()) : QString());
    m_totals->show();
}

void MaintenanceWindow::hideTotals()
{
    m_totals->hide();
}

void MaintenanceWindow::deleteCurrent(JournalMaintenance &maintenance)
{
    const JournalRow *row = currentRow();
    if (!row)
        return;
    // The position is taken before eliminar, because a success reopens the model and the row
    // pointer no longer applies.
    const int position = m_grid->currentIndex().row();
    if (maintenance.eliminar(*row)) {
        m_model->open(m_model->condition());
        // Keeps the same position, or moves to the new last row when the last one was deleted; an
        // emptied grid gives -1, and goTo then selects nothing.
        goTo(qMin(position, m_model->rowCount() - 1));
    }
}

void MaintenanceWindow::renumber(const std::function<void()> &run)
{
    // The cursor of the grid must not hold the journal while it is rewritten.
    m_model->close();
    try {
        run();
    } catch (...) {
        // A refused header passes on to the general error box; the journal is
        // shown again all the same.
        m_journal.open();
        openGrid({});
        throw;
    }
    // Only the journal store is reopened here; unlike on failure, the grid is left closed.
    m_journal.open();
}

bool MaintenanceWindow::filterKey(QKeyEvent *key)
{
    if (isEnter(key->key())) {
        // Enter in any filter field applies the filter.
        filter();
        return true;
    }
    if (key->key() == Qt::Key_Down || key->key() == Qt::Key_Up) {
        // Down moves focus forward and Up moves it back through the window's focus chain.
        focusNextPrevChild(key->key() == Qt::Key_Down);
        return true;
    }
    return false;
}

bool MaintenanceWindow::eventFilter(QObject *watched, QEvent *event)
{
    auto *edit = qobject_cast<QLineEdit *>(watched);
    // Only key presses in recorded filter fields are handled here; every other event goes to the
    // base class.
    if (edit && m_filterFields.contains(edit) && event->type() == QEvent::KeyPress)
        return filterKey(static_cast<QKeyEvent *>(event));
    return QWidget::eventFilter(watched, event);
}
