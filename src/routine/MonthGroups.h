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
// trailing blanks insignificant, byte by byte in the text's character set.
class MonthGroups {
public:
    // The character set a grouped value has, which orders it. A column's text is
    // in the database's (WIN1252); a CAST to VARCHAR without character set takes
    // the connection's (UTF-8), whose bytes order as the characters' code
    // points: "€" (0x80 in WIN1252) comes before "¡" (0xA1) in the first
    // and after it in the second.
    enum class Charset { Database, Connection };

    explicit MonthGroups(Charset charset = Charset::Database) : m_charset(charset) {}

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
    // The groups in the engine's order (the pair's columns in the database's
    // character set, the value in its own), each value without trailing blanks.
    QList<Group> ordered() const;

    // "x LIKE 'prefix%'" of a nullable text: never true for NULL.
    static bool startsWith(const QVariant &text, const QString &prefix);
    // "x = 'literal'" of a nullable text: never true for NULL.
    static bool equals(const QVariant &text, const QString &literal);
    // "substring(x from 1 for n)": NULL stays NULL.
    static QVariant left(const QVariant &text, int n);
    // The engine's comparison of two nullable texts, as ORDER BY ascending does it.
    static int compare(const QVariant &a, const QVariant &b, Charset charset = Charset::Database);
    // A text without the blanks that pad it; NULL reads as "".
    static QString unpadded(const QVariant &text);
    // A column's value as read: NULL stays NULL, anything else is its text.
    static QVariant nullableText(const QVariant &column);

private:
    Charset m_charset;
    QList<Group> m_groups;
    QHash<QString, qsizetype> m_index;
};
