#pragma once

#include "data/RecordStore.h"
#include "master/EditOutcome.h"

#include <QHash>
#include <QItemSelectionModel>
#include <QPointer>
#include <QSqlRecord>
#include <QWidget>
#include <functional>
#include <optional>

class Database;
class Interaction;
class LookupTableModel;
class QGridLayout;
class QHBoxLayout;
class QPushButton;
class QTableView;

// The frame the chart of accounts and the standard histories share: the record's
// fields on top, a row of buttons, the read-only grid of the table, "Ok" and
// "Cancela" at the bottom right, and the browse and edit states between them.
// A window adds its fields and buttons and says what saving and cancelling do.
class MasterDataWindow : public QWidget {
    Q_OBJECT
public:
    enum class Mode { Browse, Adding, Changing };

    Mode mode() const { return m_mode; }
    LookupTableModel &model() { return *m_model; }
    QTableView &grid() { return *m_grid; }
    // The grid's current row, when there is one.
    std::optional<QSqlRecord> currentRecord() const;
    RecordStore::Row currentRow() const;
    // Puts the grid on the row whose `column` holds `value`; false when none does.
    bool positionOn(const QString &column, const QVariant &value);

    void btnokClick();
    void btncancelClick();

protected:
    MasterDataWindow(Database &db, Interaction &ui, const QString &caption, const QString &objectName, QWidget *parent);

    QGridLayout *fields() { return m_fields; }
    // A grid model of the window's own kind, in place of the plain one.
    void replaceModel(LookupTableModel *model);
    QPushButton *addButton(const QString &text, const QString &objectName, const QString &hint, std::function<void()> click);
    // The grid's statement; read again after every save, keeping the row.
    void setSql(const QString &sql, const QString &keyColumn);
    void refresh();
    // Widths in pixels of the grid's columns, by name; the last one stretches.
    void setColumnWidths(const QHash<QString, int> &widths) { m_widths = widths; }
    // Enter and a double click in the grid press "Ok", or close the window when it is disabled.
    void setGridChoosesOk(bool chooses) { m_gridChoosesOk = chooses; }

    void enterEdit(Mode mode);
    void enterBrowse();

    // Fills the fields from the grid's row (nothing when the grid is empty).
    virtual void showRecord(const std::optional<QSqlRecord> &record) = 0;
    virtual EditOutcome save() = 0;
    // Drops what is pending in the window's dataset.
    virtual void dropPending() = 0;
    // The key of the row just written, for the grid to stand on.
    virtual QVariant savedKey() const = 0;

    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

    Database &m_db;
    Interaction &m_ui;

private:
    void gridChosen();

    Mode m_mode = Mode::Browse;
    bool m_gridChoosesOk = false;
    QGridLayout *m_fields;
    QHBoxLayout *m_buttons;
    LookupTableModel *m_model;
    QTableView *m_grid;
    QPushButton *m_ok;
    QString m_sql;
    QString m_key;
    QHash<QString, int> m_widths;
    QPointer<QItemSelectionModel> m_watched;
};
