#pragma once

#include "reports/TrialBalanceRequest.h"

#include <QDialog>

class Database;
class PeriodBox;
class QComboBox;
class QRadioButton;
class ScopeBox;

// "Balancete de Verificação": the trial balance of a period, for every system or
// one, in the scope of links the ledger offers, with the moved accounts only or
// every account; previewed, printed, saved as PDF or as a spreadsheet.
class TfrmBalancete : public QDialog {
    Q_OBJECT
public:
    // The period starts as the month of `today`.
    TfrmBalancete(Database &db, const QDate &today, QWidget *parent = nullptr);

    TrialBalanceRequest request() const;
    void btnokClick();
    // Asks for a file name and saves the spreadsheet there.
    void btnPlanilhaClick();
    // Saves the spreadsheet; a bad period, a refused query or a file that cannot
    // be written is told in a message box and gives false.
    bool saveCsv(const QString &fileName);

private:
    Database &m_db;
    PeriodBox *m_period;
    QComboBox *m_system;
    ScopeBox *m_scope;
    QRadioButton *m_moved;
    QRadioButton *m_all;
};
