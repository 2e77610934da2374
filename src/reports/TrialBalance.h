#pragma once

#include "reports/TrialBalanceLine.h"
#include "reports/TrialBalanceRequest.h"

#include <QList>
#include <QMap>
#include <QStringList>

class Database;

// The trial balance ("balancete de verificação") of a period: for every account
// the balance before the period, the debits and credits in it and the balance at
// its end, computed from the journal (the chart's totals move only at a closing).
// Title accounts (code ending in "00") carry the sums of the accounts whose code
// starts with the title's code without its trailing zeros: 111100 those starting
// with 1111, 110000 those starting with 11. Each system ends with its totals and,
// when its debits and credits differ, a warning line.
class TrialBalance {
public:
    struct Figures {
        QString title;
        Money before;
        Money debit;
        Money credit;
    };

    // Reads the chart and the journal with one statement each. Throws
    // ReportInputError for a bad period and DbError for a refused statement.
    static TrialBalance read(Database &db, const TrialBalanceRequest &request);

    // From what the two statements give: the chart's accounts with their titles
    // and the journal's figures per account.
    TrialBalance(const QMap<QString, QString> &chart, const QMap<QString, Figures> &journal, bool onlyMoved);

    // In print order: per system its accounts by code, its totals, its warnings.
    const QList<TrialBalanceLine> &lines() const { return m_lines; }
    // The account's line, or nothing when the balance does not list it.
    const TrialBalanceLine *find(const QString &account) const;

    // "SISTEMA ORÇAMENTÁRIO", ... by the first digit of the code.
    static QString systemName(QChar system);
    // The title accounts whose sums include `account` (codes ending in "00"):
    // for 111101, 100000, 110000, 111000 and 111100.
    static QStringList titlesAbove(const QString &account);

private:
    void addSystem(QChar system, const QList<TrialBalanceLine> &accounts, const QList<Figures> &own);

    QList<TrialBalanceLine> m_lines;
};
