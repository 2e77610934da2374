/*
 * Turns a scope's entry kinds into SQL text. An empty kind list means the whole journal and gives
 * no condition, which narrow() then leaves out.
 */
#include "maintenance/JournalScope.h"

#include <QStringList>

JournalScope JournalScope::wholeJournal()
{
    return JournalScope({});
}

JournalScope JournalScope::openingEntries()
{
    return JournalScope({1, 2, 3});
}

QString JournalScope::condition(const QString &column) const
{
    if (m_kinds.isEmpty())
        return {};
    QStringList kinds;
    for (int k : m_kinds)
        kinds << QString::number(k);
    return column + QStringLiteral(" IN (") + kinds.join(u',') + u')';
}

QString JournalScope::narrow(const QString &condition, const QString &column) const
{
    const QString scope = this->condition(column);
    if (scope.isEmpty())
        return condition;
    if (condition.isEmpty())
        return scope;
    // For example, the opening entries with "BALCO='1'" give "IE IN (1,2,3) AND (BALCO='1')"; the
    // parentheses keep an OR inside the condition under the scope.
    return scope + QStringLiteral(" AND (") + condition + u')';
}
