#pragma once

#include "data/JournalStore.h"
#include "maintenance/JournalScope.h"
#include "maintenance/ui/JournalGridModel.h"

#include <QWidget>
#include <functional>

class Database;
class Interaction;
class JournalMaintenance;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QTableView;

// The frame the maintenance windows share: the tool bar, the journal grid over
// the window's scope drawn by system, the filter fields and their keys, the
// totals panel with the disabled "Ok" and "Cancela", and the deletion and the
// renumbering that keep the grid on its row. Each window adds its filters, its
// operations and its editor.
class MaintenanceWindow : public QWidget {
    Q_OBJECT
public:
    JournalGridModel &grid() { return *m_model; }
    QTableView &gridView() { return *m_grid; }
    // The row the grid stands on, when there is one.
    const JournalRow *currentRow() const;
    void goTo(int row);

protected:
    MaintenanceWindow(Database &db, Interaction &ui, JournalScope scope, QList<JournalGridModel::Column> columns,
                      const QList<int> &columnWidths, QWidget *parent);

    struct Action {
        const char *text;
        const char *objectName;
        const char *hint;
        std::function<void()> run;
    };
    QWidget *buildToolBar(const QList<Action> &actions);
    QLabel *buildBanner(const QString &text);
    // A filter field: Down and Up move between the fields, Enter runs filter().
    QLineEdit *filterEdit(const QString &objectName, int width);
    QWidget *buildTotals();

    virtual void filter() = 0;

    // False when the database refused the condition: told, the grid unchanged.
    bool openGrid(const QString &condition, double keepSequencia = 0);
    // The totals of the first account `condition` selects over the window's scope.
    void showTotals(const QString &condition);
    void hideTotals();
    // Asks, deletes the current row and shows the grid again near it.
    void deleteCurrent(JournalMaintenance &maintenance);
    // The renumbering with the grid let go; the caller shows it again. A failure
    // passes on after the grid is shown again, without its filter.
    void renumber(const std::function<void()> &run);

    bool eventFilter(QObject *watched, QEvent *event) override;

    Database &m_db;
    Interaction &m_ui;
    JournalStore m_journal;
    JournalGridModel *m_model;
    QTableView *m_grid;
    QList<QLineEdit *> m_filterFields;

private:
    bool filterKey(QKeyEvent *key);

    QWidget *m_totals = nullptr;
    QLabel *m_totalConta = nullptr;
    QLabel *m_totalDc = nullptr;
    QLabel *m_totalCredito = nullptr;
    QLabel *m_totalDebito = nullptr;
    QLabel *m_totalSaldo = nullptr;
};
