#pragma once

#include "data/JournalRow.h"

#include <QSqlRecord>

class QSqlQuery;

// Reads journal rows by column name: a query brings CONDIA.* (whatever columns
// the suite's table has) with or without the nature D_C of the journal query.
// Texts lose their CHAR padding (long texts keep their leading blanks), amounts
// are exact, a missing nature reads as "T".
class JournalRowReader {
public:
    // The columns are found once; QSqlQuery::record() asks the catalogue again
    // at every call.
    explicit JournalRowReader(const QSqlRecord &columns);

    JournalRow read(const QSqlQuery &query) const;
    JournalRow read(const QSqlRecord &record) const;

    // One row on its own.
    static JournalRow readRecord(const QSqlRecord &record);

private:
    template <typename Source> JournalRow readFrom(const Source &source) const;

    int sequencia, balco, titco, datae, histo, debit, credi, saldo, ie, discri, imp, seq, tipo, vingrupo, vincodigo,
        automa, d_c;
};
