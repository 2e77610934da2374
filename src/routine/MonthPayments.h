#pragma once

#include "data/Money.h"

#include <QList>
#include <QString>
#include <QVariant>
#include <functional>
#include <optional>

class Database;

// The month's budget payments (VIEWVAPAG) with their allocation's account and
// EXTRA flag, read once per month and shared by the categories that sum them
// (budget payments, advances, amortisations, extra-budget payments). Each of
// them used to read the month's payments again, joined to DESDIS, in its own
// grouped statement; the groups below give what those statements gave.
class MonthPayments {
public:
    struct Row {
        QString vingrupo;
        QString vincodigo;
        QVariant balco; // NULL stays NULL: a statement grouping by it keeps a NULL group
        QString extra;
        bool extraNull = true;
        Money vapag;
    };
    // One group "pair, value": what "GROUP BY pair, value ORDER BY pair, value"
    // returns, with the sum of VAPAG (NULL amounts count as nothing) and the
    // number of payments.
    struct Group {
        QString vingrupo;
        QString vincodigo;
        QVariant value;
        Money sum;
        qint64 count = 0;
    };
    using Filter = std::function<bool(const Row &)>;

    MonthPayments(Database &db, QString month) : m_db(db), m_month(std::move(month)) {}

    // The rows of the month whose pair is named (the statements left NULL pairs out).
    const QList<Row> &rows();
    // The rows the filter keeps, grouped by pair and by the value valueOf gives
    // (a null QVariant is SQL NULL), ordered as the engine orders them: NULL
    // first, then text with trailing blanks insignificant, byte by byte in the
    // database's character set.
    QList<Group> grouped(const Filter &keep, const std::function<QVariant(const Row &)> &valueOf);

    // "x LIKE 'prefix%'" of a nullable text.
    static bool startsWith(const QVariant &text, const QString &prefix);
    // The engine's comparison of two nullable texts, as ORDER BY ascending does it.
    static int compare(const QVariant &a, const QVariant &b);

private:
    Database &m_db;
    QString m_month;
    std::optional<QList<Row>> m_rows;
};
