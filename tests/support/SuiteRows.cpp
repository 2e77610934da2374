/*
 * Each builder method binds its arguments into one INSERT or upsert through the shared Database
 * reference and returns *this, so calls chain. Empty texts go through orNull to become typed
 * NULLs, and dates go through day to become midnight timestamps. entity and rd keep their table at
 * a single row by deleting first, while account and history upsert by key. paidCommitment draws a
 * fresh key from both DESPES and PAGAMENTO before it writes the pair.
 */
#include "SuiteRows.h"

#include "data/Database.h"

namespace {

// A null QVariant typed as QString, not an invalid one, so the driver binds an SQL NULL of text
// type; any non-empty text passes through unchanged.
QVariant orNull(const QString &s)
{
    return s.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(s);
}

// Binds a date as the QDateTime at the start of that day.
QVariant day(const QDate &d)
{
    return QVariant(d.startOfDay());
}

} // namespace

SuiteRows &SuiteRows::entity(const QString &year, const QString &name)
{
    // Deleting first leaves exactly the one row inserted next, so a second call replaces the
    // entity.
    m_db.exec(QStringLiteral("DELETE FROM CADCLI"));
    m_db.exec(QStringLiteral("INSERT INTO CADCLI (MEXER, CLNT1) VALUES (?, ?)"), {year, name});
    return *this;
}

SuiteRows &SuiteRows::account(const QString &balco, const QString &title)
{
    // Nature is the parity of the second digit: "111101" gives 1, which is odd, so "D"; "324201"
    // gives 2, which is even, so "C". A non-digit reads as 0 and gives "C". TIP is the first
    // character.
    const int nature = balco.mid(1, 1).toInt();
    // UPDATE OR INSERT … MATCHING (BALCO) updates the row with that code if there is one, so an
    // existing account also gets its totals set back to 0.
    m_db.exec(QStringLiteral("UPDATE OR INSERT INTO CONPLA (BALCO, TIP, TITCO, D_C, CREDIT, DEBIT, SALDO) "
                             "VALUES (?, ?, ?, ?, 0, 0, 0) MATCHING (BALCO)"),
              {balco, balco.left(1), title.isEmpty() ? QStringLiteral("Conta ") + balco : title,
               nature % 2 ? QStringLiteral("D") : QStringLiteral("C")});
    return *this;
}

SuiteRows &SuiteRows::accounts(const QStringList &balcos)
{
    for (const QString &b : balcos)
        account(b);
    return *this;
}

SuiteRows &SuiteRows::history(int histo, const QString &text)
{
    m_db.exec(QStringLiteral("UPDATE OR INSERT INTO CONHIS (HISTO, DISCRI) VALUES (?, ?) MATCHING (HISTO)"), {histo, text});
    return *this;
}

SuiteRows &SuiteRows::histories(const QList<int> &codes, const QString &pattern)
{
    // With the default pattern, code 7 gives "Histórico 7".
    for (int c : codes)
        history(c, pattern.arg(c));
    return *this;
}

SuiteRows &SuiteRows::openingRow()
{
    m_db.exec(QStringLiteral("INSERT INTO CONDIA (SEQUENCIA, BALCO, TITCO, DATAE, DEBIT, IE, IMP, SEQ) "
                             "VALUES (0, '111101', 'ABERTURA', '01/01/2008', 10, 1, '1', 1)"));
    return *this;
}

SuiteRows &SuiteRows::rd(const QString &value)
{
    // This follows the same single-row rule as entity: the old parameter row goes first.
    m_db.exec(QStringLiteral("DELETE FROM PARAMEDU"));
    m_db.exec(QStringLiteral("INSERT INTO PARAMEDU (RD) VALUES (?)"), {value});
    return *this;
}

SuiteRows &SuiteRows::allocation(int ficha, const QString &vingrupo, const QString &vincodigo, const Allocation &columns)
{
    // Fields the caller left empty, such as balco for an extra-budget allocation, are bound as
    // NULL; dotac, especial and extra default to "0", "N" and "N".
    m_db.exec(QStringLiteral("INSERT INTO DESDIS (FICHA, BALCO, FUNCAO, DOTAC, ESPECIAL, EXTRA, VINGRUPO, VINCODIGO) "
                             "VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
              {ficha, orNull(columns.balco), orNull(columns.funcao), orNull(columns.dotac), orNull(columns.especial),
               orNull(columns.extra), vingrupo, vincodigo});
    return *this;
}

SuiteRows &SuiteRows::commitment(int pkemp, int ficha, const QString &vadem, const QDate &date, const QString &catec,
                                 const QString &vingrupo, const QString &vincodigo, const QString &tpem,
                                 std::optional<int> pkempa)
{
    // A missing pkempa binds an Int-typed NULL, and an empty tpem or catec binds a NULL.
    m_db.exec(QStringLiteral("INSERT INTO DESPES (PKEMP, PKEMPA, TPEM, FICHA, VADEM, DATAE, CATEC, VINGRUPO, VINCODIGO) "
                             "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
              {pkemp, pkempa ? QVariant(*pkempa) : QVariant(QMetaType(QMetaType::Int)), orNull(tpem), ficha, vadem, day(date),
               orNull(catec), vingrupo, vincodigo});
    return *this;
}

SuiteRows &SuiteRows::payment(int pkpag, int pkemp, const QString &vapag, const QDate &date)
{
    m_db.exec(QStringLiteral("INSERT INTO PAGAMENTO (PKPAG, PKEMP, VAPAG, DTPAG) VALUES (?, ?, ?, ?)"),
              {pkpag, pkemp, vapag, day(date)});
    return *this;
}

SuiteRows &SuiteRows::paidCommitment(int ficha, const QString &vapag, const QDate &date, const QString &vingrupo,
                                     const QString &vincodigo, int codif)
{
    // The key is the next one above both tables. With DESPES at most 5 and PAGAMENTO at most 8,
    // the key is 9. With both tables empty, each MAX is NULL, COALESCE gives 0 and the key is 1.
    const int key = m_db.scalar(QStringLiteral("SELECT COALESCE(MAX(K), 0) + 1 FROM (SELECT MAX(PKEMP) AS K FROM DESPES "
                                               "UNION ALL SELECT MAX(PKPAG) FROM PAGAMENTO) KEYS"))
                        .toInt();
    commitment(key, ficha, vapag, date, {}, vingrupo, vincodigo);
    // PKPAG and PKEMP both take the key, which ties the payment to the commitment just inserted;
    // CODIF is bound even when it is 0.
    m_db.exec(QStringLiteral("INSERT INTO PAGAMENTO (PKPAG, PKEMP, CODIF, VAPAG, DTPAG) VALUES (?, ?, ?, ?, ?)"),
              {key, key, codif, vapag, day(date)});
    return *this;
}

SuiteRows &SuiteRows::supplier(int codif, const QString &nome)
{
    m_db.exec(QStringLiteral("INSERT INTO DESFOR (CODIF, NOME) VALUES (?, ?)"), {codif, nome});
    return *this;
}

SuiteRows &SuiteRows::decree(const QString &decreto, const QString &historico)
{
    m_db.exec(QStringLiteral("INSERT INTO CADDECRETO (DECRETO, HISTORICO) VALUES (?, ?)"), {decreto, historico});
    return *this;
}

SuiteRows &SuiteRows::creditMovement(int ficha, const QString &valor, int ie, const QDate &date, const QString &decreto)
{
    m_db.exec(QStringLiteral("INSERT INTO DESALD (FICHA, VALOR, IE, DECRETO, DTLAN) VALUES (?, ?, ?, ?, ?)"),
              {ficha, valor, ie, orNull(decreto), day(date)});
    return *this;
}

SuiteRows &SuiteRows::revenueAllocation(int ficha, const QString &vingrupo, const QString &vincodigo,
                                        const RevenueAllocation &columns)
{
    m_db.exec(QStringLiteral("INSERT INTO RECDIS (FICHA, CODRE, BALCO, EXTRA, VINGRUPO, VINCODIGO) "
                             "VALUES (?, ?, ?, ?, ?, ?)"),
              {ficha, orNull(columns.codre), orNull(columns.balco), orNull(columns.extra), vingrupo, vincodigo});
    return *this;
}

SuiteRows &SuiteRows::receipt(int ficha, const QString &varec, const QDate &date)
{
    m_db.exec(QStringLiteral("INSERT INTO RECEIT (FICHA, VAREC, DTLAN) VALUES (?, ?, ?)"), {ficha, varec, day(date)});
    return *this;
}

SuiteRows &SuiteRows::bankAccount(int conta, const QString &balco, const QString &vingrupo, const QString &vincodigo)
{
    m_db.exec(QStringLiteral("INSERT INTO DESCON (CONTA, BALCO, VINGRUPO, VINCODIGO) VALUES (?, ?, ?, ?)"),
              {conta, orNull(balco), vingrupo, vincodigo});
    return *this;
}

SuiteRows &SuiteRows::cashOrder(int conta, const QString &debit, const QString &credi, const QDate &date)
{
    m_db.exec(QStringLiteral("INSERT INTO ORDCAI (CONTA, DEBIT, CREDI, DTLAN) VALUES (?, ?, ?, ?)"),
              {conta, orNull(debit), orNull(credi), day(date)});
    return *this;
}
