/*
 * Fills a test database with a fixed chart, links and journal rows whose March 2024 trial balance
 * the tests work out by hand. fill writes everything in one transaction, using account for the
 * chart and line for the journal rows. Rows from February give the opening balances. The March
 * rows include one at 15:30 on the last day with no matching credit, and April's rows fall outside
 * the period.
 */
#pragma once

#include "data/Database.h"
#include "data/TransactionGuard.h"

#include <QDateTime>

// A small journal whose trial balance for March 2024 is worked out by hand in
// the tests: balances carried from February, movements in March (one on the
// last day in the afternoon), a movement in April that no March balance sees,
// three links (one of class A, one row without link) and a patrimonial debit
// without its credit.
namespace TrialBalanceFixture {

// The nature is taken from the second digit of the code: "111101" has '1', so it is D, while
// "191101" has '9' and "221101" has '2', so both are C. Totals start at zero.
inline void account(Database &db, const char *balco, const char *titco)
{
    db.exec(QStringLiteral("INSERT INTO CONPLA (BALCO, TITCO, D_C, DEBIT, CREDIT, SALDO) VALUES (?, ?, ?, 0, 0, 0)"),
            {QString::fromLatin1(balco), QString::fromUtf8(titco),
             QString::fromLatin1("1357").contains(QLatin1Char(balco[1])) ? QStringLiteral("D") : QStringLiteral("C")});
}

inline void line(Database &db, const char *balco, const QDateTime &when, double debit, double credit, const char *group,
                 const char *code)
{
    // A null pointer becomes a null string-typed QVariant, so that row is stored with NULL link
    // columns. This is how the "row without link" is made.
    const auto text = [](const char *s) { return s ? QVariant(QString::fromLatin1(s)) : QVariant(QMetaType(QMetaType::QString)); };
    db.exec(QStringLiteral("INSERT INTO CONDIA (SEQUENCIA, BALCO, TITCO, DATAE, DEBIT, CREDI, IE, IMP, VINGRUPO, VINCODIGO) "
                           "VALUES (0, ?, ?, ?, ?, ?, 9, '100', ?, ?)"),
            {QString::fromLatin1(balco), QStringLiteral("TITULO NO DIARIO"), when, debit, credit, text(group), text(code)});
}

// The minutes are always 30, so day(2, 15) is 15/02/2024 00:30 and day(3, 31, 15) is 31/03/2024
// 15:30.
inline QDateTime day(int month, int dayOfMonth, int hour = 0)
{
    return QDateTime(QDate(2024, month, dayOfMonth), QTime(hour, 30));
}

inline void fill(Database &db)
{
    // Nothing is visible to the tests until tx.commit() at the end.
    TransactionGuard tx(db);
    db.exec(QStringLiteral("INSERT INTO CADCLI (MEXER, CLNT1, ENDERE, CGC) VALUES ('2024', 'PREFEITURA MUNICIPAL DE TESTE', "
                           "'Rua Um, 1', '18.000.000/0001-00')"));
    db.exec(QStringLiteral("INSERT INTO VINGRUPO VALUES ('01', 'RECURSOS ORDINÁRIOS')"));
    db.exec(QStringLiteral("INSERT INTO VINGRUPO VALUES ('02', 'EDUCAÇÃO')"));
    db.exec(QStringLiteral("INSERT INTO VINCODIGO VALUES ('01', '001', 'TESOURO MUNICIPAL', 'D')"));
    // Group 02 code 001 carries 'A'; the direct-administration scope leaves it out.
    db.exec(QStringLiteral("INSERT INTO VINCODIGO VALUES ('02', '001', 'FUNDEB', 'A')"));

    account(db, "100000", "SISTEMA ORCAMENTARIO");
    account(db, "110000", "PREVISAO DA RECEITA");
    account(db, "111100", "RECEITAS CORRENTES");
    account(db, "111101", "IPTU");
    account(db, "111102", "ISS; TAXAS \"DIVERSAS\"");
    account(db, "191100", "RECEITA A REALIZAR");
    account(db, "191101", "RECEITA A REALIZAR - IMPOSTOS");
    account(db, "211100", "BANCOS");
    account(db, "211101", "BANCO DO BRASIL");
    account(db, "211102", "CAIXA ECONOMICA");
    account(db, "221101", "RECEITA ARRECADADA");
    account(db, "311101", "BENS MOVEIS");
    account(db, "411101", "VARIACAO ATIVA");

    // February pairs balance one another: 1000 between 111101 and 191101, and 300 between 211101
    // and 221101.
    line(db, "111101", day(2, 15), 1000, 0, "01", "001");
    line(db, "191101", day(2, 15), 0, 1000, "01", "001");
    line(db, "211101", day(2, 20), 300, 0, "02", "001");
    line(db, "221101", day(2, 20), 0, 300, "02", "001");

    line(db, "111101", day(3, 1), 200, 0, "01", "001");
    line(db, "191101", day(3, 1), 0, 200, "01", "001");
    line(db, "111102", day(3, 10), 50, 0, "02", "001");
    line(db, "191101", day(3, 10), 0, 50, "02", "001");
    // The 10.00 pair has no link, so only consolidated views count it.
    line(db, "211101", day(3, 12), 10, 0, nullptr, nullptr);
    line(db, "221101", day(3, 12), 0, 10, nullptr, nullptr);
    line(db, "211102", day(3, 15), 120, 0, "01", "001");
    line(db, "211101", day(3, 15), 0, 120, "01", "001");
    // A debit with no credit, at 15:30 on the last day: it produces the 75,00 D warning and is
    // dropped from the journal, whose end date compares the timestamp.
    line(db, "311101", day(3, 31, 15), 75, 0, "01", "001");

    // Dated after March, so no March figure may include this 999.
    line(db, "111101", day(4, 1), 999, 0, "01", "001");
    line(db, "191101", day(4, 1), 0, 999, "01", "001");
    tx.commit();
}

} // namespace TrialBalanceFixture
