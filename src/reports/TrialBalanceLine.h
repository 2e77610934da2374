#pragma once

#include "data/Money.h"

#include <QChar>
#include <QString>

// One line of the trial balance: an account (a title account carries the sums
// of the accounts below it), the totals of a system, or a warning that the
// system does not balance.
struct TrialBalanceLine {
    enum class Kind { Account, Title, Total, Warning };

    Kind kind = Kind::Account;
    QChar system;    // first digit of the account
    QString account; // BALCO; empty on totals and warnings
    QString title;   // TITCO, the totals' caption or the warning's text
    Money before;    // balance before the period: debits minus credits
    Money debit;     // of the period
    Money credit;

    Money after() const { return before + debit - credit; }
    bool isBold() const { return kind != Kind::Account; }
    bool hasAmounts() const { return kind != Kind::Warning; }
    // The side a balance lies on: "D" for more debits, "C" for more credits,
    // nothing when it is zero.
    static QString side(Money balance)
    {
        return balance > Money() ? QStringLiteral("D") : balance < Money() ? QStringLiteral("C") : QString();
    }
    // A balance is shown as its absolute value beside its side.
    static Money magnitude(Money balance) { return balance < Money() ? -balance : balance; }
};
