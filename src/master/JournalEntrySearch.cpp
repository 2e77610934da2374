/*
 * Builds the SQL used to look up journal entries in condia. A code matches as a prefix, while a
 * title or description matches anywhere, compared in capitals. A typed value matches debit or
 * credit within 3 cents either way. keyReleased picks the query for each key release in a search
 * box, and displayed wraps any query in the grid's order.
 */
#include "master/JournalEntrySearch.h"

#include "data/JournalRowReader.h"
#include "data/Money.h"
#include "data/Sql.h"


namespace {

QString capitals(const QString &typed)
{
    return Sql::escape(typed.toUpper());
}

// The bound as a plain decimal with a point and no trailing zeros: 149.97.
QString bound(Money value)
{
    QString s = value.toSql(4);
    while (s.endsWith(u'0'))
        s.chop(1);
    if (s.endsWith(u'.'))
        s.chop(1);
    return s;
}

// Example: a typed "150,00" gives bounds from 149.97 to 150.03.
const Money tolerance = Money::fromCents(3);

} // namespace

JournalEntrySearch::BadValue::BadValue(const QString &text)
    : std::runtime_error("bad value"), m_text(QStringLiteral("'") + text + QStringLiteral("' não é um valor numérico válido."))
{
}

QString JournalEntrySearch::all()
{
    return QStringLiteral("select * from condia");
}

QString JournalEntrySearch::byCode(const QString &typed)
{
    // The code is trimmed and escaped, then matched as a prefix.
    return QStringLiteral("select * from condia where balco like '") + Sql::escape(typed.trimmed()) + QStringLiteral("%'");
}

QString JournalEntrySearch::byTitle(const QString &typed)
{
    // The title text is not trimmed, so its blanks are part of the search.
    return QStringLiteral("select * from condia where upper(titco) like '%") + capitals(typed) + QStringLiteral("%'");
}

QString JournalEntrySearch::byDescription(const QString &typed)
{
    return QStringLiteral("select * from condia where upper(discri) like '%") + capitals(typed) + QStringLiteral("%'");
}

QString JournalEntrySearch::byValue(const QString &typed)
{
    QString text = typed.trimmed();
    // Points become commas before the Brazilian parse, so "150.00" is read as "150,00". A failed
    // parse throws BadValue quoting the trimmed text.
    text.replace(u'.', u',');
    bool ok = false;
    const Money value = Money::parseBr(text, &ok);
    if (!ok)
        throw BadValue(typed.trimmed());
    const QString low = bound(value - tolerance);
    const QString high = bound(value + tolerance);
    // An entry matches when either its credit or its debit lies within the bounds.
    return QStringLiteral("select * from condia where (cast(credi as double precision) >=") + low +
           QStringLiteral(" and cast(credi as double precision) <=") + high +
           QStringLiteral(") or (cast(debit as double precision) >=") + low +
           QStringLiteral(" and cast(debit as double precision) <=") + high + u')';
}

QString JournalEntrySearch::reset()
{
    return QStringLiteral("select * from condia ");
}

bool JournalEntrySearch::valueGiven(const QString &text)
{
    const QString t = text.trimmed();
    // A lone "-" is treated as no value given yet.
    return !t.isEmpty() && t != u"-";
}

std::optional<SearchStep> JournalEntrySearch::keyReleased(Box box, const QString &text, bool enter)
{
    // With no value in the value box, the reset query runs with a false flag. Enter with a value
    // returns nothing, and any other key runs the value query, which may throw BadValue.
    if (box == Box::Value) {
        if (!valueGiven(text))
            return SearchStep{reset(), false};
        if (enter)
            return std::nullopt;
        return SearchStep{byValue(text), true};
    }
    // For the text boxes, Enter or blank text returns nothing. Any box other than Code or Title
    // searches the description.
    if (enter || text.trimmed().isEmpty())
        return std::nullopt;
    switch (box) {
    case Box::Code:
        return SearchStep{byCode(text), true};
    case Box::Title:
        return SearchStep{byTitle(text), true};
    default:
        return SearchStep{byDescription(text), true};
    }
}

QString JournalEntrySearch::displayed(const QString &sql)
{
    // The query is wrapped as a derived table, then ordered by date, IE, IMP, SEQ and BALCO.
    return QStringLiteral("SELECT E.* FROM (") + sql + QStringLiteral(") E ORDER BY E.DATAE, E.IE, E.IMP, E.SEQ, E.BALCO");
}

JournalRow JournalEntrySearch::fromRecord(const QSqlRecord &r)
{
    return JournalRowReader::readRecord(r);
}
