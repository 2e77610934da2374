#pragma once

#include "data/Money.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QVariant>

// What "GROUP BY pair, value ORDER BY pair, value" (or "SELECT DISTINCT pair,
// value ... ORDER BY 1, 2, 3") returns, built in memory from rows read once: a
// month's readings (`MonthRows`) give each category the groups its own grouped
// statement gave. Texts compare as the engine compares them: NULL first, then
// trailing blanks insignificant, byte by byte in the databases' character set.
class MonthGroups {
public:
    // One group: the sum of its amounts (NULL amounts count as nothing) and the
    // number of its rows. A NULL value (a null QVariant) is a group of its own.
    struct Group {
        QString vingrupo;
        QString vincodigo;
        QVariant value;
        Money sum;
        qint64 count = 0;
    };

    void add(const QString &vingrupo, const QString &vincodigo, const QVariant &value, Money amount = {});
    // The groups in the engine's order, each value without its trailing blanks.
    QList<Group> ordered() const;

    // "x LIKE 'prefix%'" of a nullable text: never true for NULL.
    static bool startsWith(const QVariant &text, const QString &prefix);
    // "x = 'literal'" of a nullable text: never true for NULL.
    static bool equals(const QVariant &text, const QString &literal);
    // "substring(x from 1 for n)": NULL stays NULL.
    static QVariant left(const QVariant &text, int n);
    // The engine's comparison of two nullable texts, as ORDER BY ascending does it.
    static int compare(const QVariant &a, const QVariant &b);
    // A text without the blanks that pad it; NULL reads as "".
    static QString unpadded(const QVariant &text);
    // A column's value as read: NULL stays NULL, anything else is its text.
    static QVariant nullableText(const QVariant &column);

private:
    QList<Group> m_groups;
    QHash<QString, qsizetype> m_index;
};
