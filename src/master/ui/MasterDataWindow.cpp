/*
 * Frame for a master-data screen whose subclass supplies the fields, the buttons and the four
 * virtual hooks. The subclass names its statement and key column with setSql. The first show runs
 * refresh, which reloads the grid, keeps the row by its key and calls showRecord; in browse mode
 * every change of the grid's current row calls showRecord again. enterEdit disables the grid for
 * editing. Ok calls save and, on success, returns to browse, reloads and stands on savedKey, while
 * Cancela and closing call dropPending.
 */
#include "master/ui/MasterDataWindow.h"

#include "data/DbError.h"
#include "data/GeneralError.h"
#include "data/Interaction.h"
#include "data/ui/RecordGrid.h"
#include "data/ui/ScreenState.h"
#include "master/ui/LookupTableModel.h"

#include <QCloseEvent>
#include <QFrame>
#include <QGridLayout>
#include <QKeyEvent>
#include <QItemSelectionModel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>
#include <utility>

MasterDataWindow::MasterDataWindow(Database &db, Interaction &ui, const QString &caption, const QString &objectName,
                                   QWidget *parent)
    : QWidget(parent), m_db(db), m_ui(ui)
{
    setObjectName(objectName);
    setWindowTitle(caption);
    auto *top = new QFrame(this);
    top->setObjectName(QStringLiteral("Panel1"));
    top->setFrameShape(QFrame::StyledPanel);
    m_fields = new QGridLayout(top);

    auto *buttonRow = new QWidget(this);
    m_buttons = new QHBoxLayout(buttonRow);
    m_buttons->setContentsMargins(0, 0, 0, 0);
    // The trailing stretch keeps added buttons packed to the left.
    m_buttons->addStretch();

    m_model = new LookupTableModel(db, this);
    m_grid = RecordGrid::make(m_model, this);
    m_grid->setObjectName(QStringLiteral("DBGrid1"));
    m_grid->installEventFilter(this);
    connect(m_grid, &QTableView::doubleClicked, this, [this] {
        if (m_gridChoosesOk)
            gridChosen();
    });

    auto *bottom = new QHBoxLayout;
    bottom->addStretch();
    m_ok = new QPushButton(QStringLiteral("Ok"), this);
    m_ok->setObjectName(QStringLiteral("btnok"));
    auto *cancel = new QPushButton(QStringLiteral("Cancela"), this);
    cancel->setObjectName(QStringLiteral("btncancel"));
    connect(m_ok, &QPushButton::clicked, this, &MasterDataWindow::btnokClick);
    connect(cancel, &QPushButton::clicked, this, &MasterDataWindow::btncancelClick);
    bottom->addWidget(m_ok);
    bottom->addWidget(cancel);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(top);
    layout->addWidget(buttonRow);
    layout->addWidget(m_grid, 1);
    layout->addLayout(bottom);
}

QPushButton *MasterDataWindow::addButton(const QString &text, const QString &objectName, const QString &hint,
                                         std::function<void()> click)
{
    auto *b = new QPushButton(text, this);
    b->setObjectName(objectName);
    b->setToolTip(hint);
    connect(b, &QPushButton::clicked, this, [click = std::move(click)] { click(); });
    // count() - 1 is the stretch's slot, so each new button lands after the earlier ones and
    // before the stretch.
    m_buttons->insertWidget(m_buttons->count() - 1, b);
    return b;
}

void MasterDataWindow::replaceModel(LookupTableModel *model)
{
    model->setParent(this);
    // The grid moves to the new model before the old one is deleted. Setting a model also gives
    // the grid a new selection model, which refresh connects again.
    m_grid->setModel(model);
    delete std::exchange(m_model, model);
}

void MasterDataWindow::setSql(const QString &sql, const QString &keyColumn)
{
    m_sql = sql;
    m_key = keyColumn;
}

void MasterDataWindow::refresh()
{
    // Taken before reloading, so the same key can be looked for in the new rows.
    const std::optional<QSqlRecord> before = currentRecord();
    try {
        m_model->setSql(m_sql);
    } catch (const DbError &e) {
        // On a refused statement the message is shown and the grid keeps its previous rows.
        m_ui.message(GeneralError::text(e), GeneralError::caption(), Interaction::Icon::Error);
        return;
    }
    for (int c = 0; c < m_model->columnCount(); ++c)
        if (const int w = m_widths.value(m_model->record().fieldName(c)))
            m_grid->setColumnWidth(c, w);
    // m_watched is a QPointer and becomes null if its selection model is deleted, so the
    // row-change handler is connected once per selection model.
    if (m_grid->selectionModel() != m_watched) {
        m_watched = m_grid->selectionModel();
        connect(m_watched, &QItemSelectionModel::currentRowChanged, this, [this] {
            if (m_mode == Mode::Browse)
                showRecord(currentRecord());
        });
    }
    // With no previous row, or when its key is gone (say, a deleted account), the grid falls back
    // to the first row.
    if (!before || !positionOn(m_key, before->value(m_key)))
        m_grid->selectRow(0);
    showRecord(currentRecord());
}

std::optional<QSqlRecord> MasterDataWindow::currentRecord() const
{
    const QModelIndex i = m_grid->currentIndex();
    if (!i.isValid())
        return std::nullopt;
    return m_model->record(i.row());
}

RecordStore::Row MasterDataWindow::currentRow() const
{
    const auto r = currentRecord();
    return r ? KeyedUpdates::fromRecord(*r) : RecordStore::Row{};
}

bool MasterDataWindow::positionOn(const QString &column, const QVariant &value)
{
    // Both sides are compared as trimmed strings, so a value of 12 matches a padded "12   " in the
    // grid.
    const QString wanted = value.toString().trimmed();
    for (int row = 0;; ++row) {
        if (row >= m_model->rowCount()) {
            // Rows are fetched lazily; reaching the loaded end pulls the next batch, and a fetch
            // that adds nothing ends the search.
            if (!m_model->canFetchMore())
                return false;
            m_model->fetchMore();
            if (row >= m_model->rowCount())
                return false;
        }
        if (m_model->record(row).value(column).toString().trimmed() == wanted) {
            m_grid->selectRow(row);
            m_grid->scrollTo(m_model->index(row, 0));
            return true;
        }
    }
}

void MasterDataWindow::enterEdit(Mode mode)
{
    m_mode = mode;
    ScreenState::libera_tela(this);
    // The grid is off while editing, so the current row, and with it the fields, cannot change
    // under the edit.
    m_grid->setEnabled(false);
}

void MasterDataWindow::enterBrowse()
{
    m_mode = Mode::Browse;
    ScreenState::bloqueia_tela(this);
    m_grid->setEnabled(true);
}

void MasterDataWindow::btnokClick()
{
    if (save() != EditOutcome::Saved)
        return; // the message was shown; the change stays to be mended or cancelled
    // Read before refresh, because refresh calls showRecord and overwrites the fields that
    // savedKey may read.
    const QVariant key = savedKey();
    enterBrowse();
    refresh();
    // refresh stood on the row that was current before the edit; this moves to the saved one, such
    // as a newly added key.
    if (positionOn(m_key, key))
        showRecord(currentRecord());
}

void MasterDataWindow::btncancelClick()
{
    dropPending();
    enterBrowse();
    refresh();
}

void MasterDataWindow::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // An empty sql() means no statement has loaded yet, so only the first show, or one after a
    // refused load, reads the table.
    if (!m_model->sql().isEmpty())
        return;
    refresh();
}

void MasterDataWindow::closeEvent(QCloseEvent *event)
{
    // Nothing refused stays pending past the window: no transaction is ever left open.
    dropPending();
    QWidget::closeEvent(event);
}

// Enter in the grid presses "Ok" when it is enabled and otherwise, like a double
// click, closes the window.
void MasterDataWindow::gridChosen()
{
    if (m_ok->isEnabled())
        m_ok->click();
    else
        close();
}

bool MasterDataWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_grid && m_gridChoosesOk && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            gridChosen();
            // Consumed so the grid does not also act on the key.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}
