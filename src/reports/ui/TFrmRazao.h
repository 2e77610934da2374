#pragma once

#include "reports/LedgerAccount.h"

#include <QDialog>

class Database;
class PeriodBox;
class ScopeBox;
class QLabel;
class QLineEdit;
class QToolButton;
struct LedgerRequest;

// "Impressão da Razão Patrimonial": the ledger for one account or all, a period
// and a class of links.
class TFrmRazao : public QDialog {
    Q_OBJECT
public:
    explicit TFrmRazao(Database &db, QWidget *parent = nullptr);

    LedgerRequest request() const;
    void btnokClick();

private:
    void accountLeft();
    void searchAccount();

    Database &m_db;
    bool m_busy = false;
    // The chart account last looked up or chosen, where the look-up leaves the
    // account field when it is cancelled.
    std::optional<LedgerAccount::Account> m_current;
    QLineEdit *m_account;
    QToolButton *m_accountSearch;
    QLabel *m_title;
    PeriodBox *m_period;
    ScopeBox *m_scope;
};
