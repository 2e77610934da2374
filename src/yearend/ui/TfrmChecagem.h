#pragma once

#include "yearend/JournalChecks.h"

#include <QList>
#include <QWidget>

class Database;
class Interaction;
class QLabel;
class QPushButton;
class QStandardItemModel;
class QTableView;
class QTimer;

// "Checagem": the consistency checks of the journal up to the last closing. On
// showing, it tells the date of the last closing (blinking) and lists the
// findings of the last run; "Checar" runs the nine checks with a tick or a cross
// beside each and lists what they found; a double click on a finding that points
// to journal rows prints them; "Imprimir" prints the findings.
class TfrmChecagem : public QWidget {
    Q_OBJECT
public:
    TfrmChecagem(Database &db, Interaction &ui, QWidget *parent = nullptr);
    ~TfrmChecagem() override;

public slots:
    void FormShow();
    void btnokClick();
    void btnimprimeClick();
    void DBGrid1DblClick();
    void Timer1Timer();

protected:
    void showEvent(QShowEvent *event) override;

private:
    struct StatusRow {
        QLabel *status;
        QLabel *tick;
        QLabel *cross;
    };

    QWidget *statusPanel();
    void situacao(JournalChecks::Check check, int status);
    // ERDIARIO into the grid; false when it could not be read.
    bool openFindings();
    void showError(const std::exception &error);

    Database &m_db;
    Interaction &m_ui;
    bool m_shown = false;
    bool m_findingsOpen = false;
    QList<JournalChecks::Finding> m_findings;
    QList<StatusRow> m_rows;

    QLabel *DT = nullptr;
    QLabel *DATAFINAL = nullptr;
    QTimer *Timer1 = nullptr;
    int m_timerTag = 0;
    QStandardItemModel *m_model = nullptr;
    QTableView *DBGrid1 = nullptr;
    QPushButton *btnok = nullptr;
    QPushButton *btncancel = nullptr;
    QPushButton *btnimprime = nullptr;
};
