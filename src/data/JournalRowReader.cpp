/*
 * Finds the journal's columns by name once, then reads each row into a JournalRow. Short texts are
 * trimmed on both sides, TITCO and DISCRI only on the right. Integer columns are rounded from
 * double, with NULL kept as an empty optional, and amounts are read as Money with 4 decimals.
 * readFrom is a template, so a QSqlQuery and a QSqlRecord are read alike.
 */
#include "data/JournalRowReader.h"

#include <QDateTime>
#include <QSqlQuery>
#include <cmath>

namespace {

// Only trailing spaces are removed: "  abc  " becomes "  abc".
QString rightTrimmed(const QString &s)
{
    qsizetype n = s.size();
    while (n > 0 && s[n - 1] == u' ')
        --n;
    return s.left(n);
}

template <typename T>
std::optional<T> whole(const QVariant &v)
{
    if (v.isNull())
        return std::nullopt;
    // Rounds to the nearest whole number with halves away from zero, so 2.9999999 reads as 3.
    return T(std::llround(v.toDouble()));
}

std::optional<Money> money(const QVariant &v)
{
    if (v.isNull())
        return std::nullopt;
    return Money::fromVariant(v, 4);
}

} // namespace

// A column the result lacks gets index -1. Reading index -1 gives an invalid QVariant, so the
// field reads as empty or absent; a query without D_C therefore reads its nature as "T".
JournalRowReader::JournalRowReader(const QSqlRecord &r)
    : sequencia(r.indexOf(QStringLiteral("SEQUENCIA"))), balco(r.indexOf(QStringLiteral("BALCO"))),
      titco(r.indexOf(QStringLiteral("TITCO"))), datae(r.indexOf(QStringLiteral("DATAE"))),
      histo(r.indexOf(QStringLiteral("HISTO"))), debit(r.indexOf(QStringLiteral("DEBIT"))),
      credi(r.indexOf(QStringLiteral("CREDI"))), saldo(r.indexOf(QStringLiteral("SALDO"))),
      ie(r.indexOf(QStringLiteral("IE"))), discri(r.indexOf(QStringLiteral("DISCRI"))),
      imp(r.indexOf(QStringLiteral("IMP"))), seq(r.indexOf(QStringLiteral("SEQ"))),
      tipo(r.indexOf(QStringLiteral("TIPO"))), vingrupo(r.indexOf(QStringLiteral("VINGRUPO"))),
      vincodigo(r.indexOf(QStringLiteral("VINCODIGO"))), automa(r.indexOf(QStringLiteral("AUTOMA"))),
      d_c(r.indexOf(QStringLiteral("D_C")))
{
}

template <typename Source> JournalRow JournalRowReader::readFrom(const Source &s) const
{
    JournalRow row;
    row.sequencia = s.value(sequencia).toDouble();
    row.balco = s.value(balco).toString().trimmed();
    row.titco = rightTrimmed(s.value(titco).toString());
    row.datae = s.value(datae).toDateTime().date();
    row.histo = whole<int>(s.value(histo));
    row.debit = money(s.value(debit));
    row.credi = money(s.value(credi));
    row.saldo = money(s.value(saldo));
    row.ie = whole<int>(s.value(ie));
    row.discri = rightTrimmed(s.value(discri).toString());
    row.imp = s.value(imp).toString().trimmed();
    row.seq = whole<qint64>(s.value(seq));
    row.tipo = s.value(tipo).toString().trimmed();
    row.vingrupo = s.value(vingrupo).toString().trimmed();
    row.vincodigo = s.value(vincodigo).toString().trimmed();
    // When AUTOMA is absent, the row keeps the value JournalRow starts with.
    if (automa >= 0)
        row.automa = whole<int>(s.value(automa));
    row.d_c = s.value(d_c).toString().trimmed();
    if (row.d_c.isEmpty())
        row.d_c = QStringLiteral("T");
    return row;
}

JournalRow JournalRowReader::read(const QSqlQuery &query) const
{
    return readFrom(query);
}

JournalRow JournalRowReader::read(const QSqlRecord &record) const
{
    return readFrom(record);
}

// Builds a new reader for every call; for many rows, build one reader and call read().
JournalRow JournalRowReader::readRecord(const QSqlRecord &record)
{
    return JournalRowReader(record).read(record);
}
