#pragma once

#include <QList>
#include <QString>

// Which journal entries a maintenance window holds: the whole journal, or only
// some entry kinds (the opening entries, kinds 1, 2 and 3). Its query, filter,
// totals and renumbering see those entries and leave the others as they are.
class JournalScope {
public:
    static JournalScope wholeJournal();
    static JournalScope openingEntries();

    const QList<int> &kinds() const { return m_kinds; }
    bool isWholeJournal() const { return m_kinds.isEmpty(); }

    // "<column> IN (1,2,3)", empty for the whole journal.
    QString condition(const QString &column = QStringLiteral("IE")) const;
    // `condition` narrowed to the scope; either may be empty.
    QString narrow(const QString &condition, const QString &column = QStringLiteral("IE")) const;

private:
    explicit JournalScope(QList<int> kinds) : m_kinds(std::move(kinds)) {}

    QList<int> m_kinds;
};
