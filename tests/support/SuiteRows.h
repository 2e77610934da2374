#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

class Database;

// Inserts rows of the suite's tables for tests, one call per row with only the
// columns that matter and plain defaults for the rest. Amounts are decimal texts
// ("100.00"); an empty text is NULL.
class SuiteRows {
public:
    // DESDIS columns besides the key and the link pair, named at the call since
    // budget allocations and extra-budget ones fill different columns.
    struct Allocation {
        QString balco;
        QString funcao;
        QString dotac = QStringLiteral("0");
        QString especial = QStringLiteral("N");
        QString extra = QStringLiteral("N");
    };
    // RECDIS columns besides the key and the link pair.
    struct RevenueAllocation {
        QString codre;
        QString balco;
        QString extra = QStringLiteral("N");
    };

    explicit SuiteRows(Database &db) : m_db(db) {}

    // The entity's only row.
    SuiteRows &entity(const QString &year, const QString &name = QStringLiteral("PREFEITURA MUNICIPAL DE TESTE"));
    // Title "Conta <code>" unless given; nature from the second digit. An account
    // already in the chart takes the new title.
    SuiteRows &account(const QString &balco, const QString &title = {});
    SuiteRows &accounts(const QStringList &balcos);
    SuiteRows &history(int histo, const QString &text);
    // Each text is `pattern` with the code for %1.
    SuiteRows &histories(const QList<int> &codes, const QString &pattern = QStringLiteral("Histórico %1"));
    // A journal row of another kind, so that the journal is not empty.
    SuiteRows &openingRow();
    SuiteRows &rd(const QString &value);

    SuiteRows &allocation(int ficha, const QString &vingrupo, const QString &vincodigo, const Allocation &columns);
    SuiteRows &commitment(int pkemp, int ficha, const QString &vadem, const QDate &date, const QString &catec,
                          const QString &vingrupo, const QString &vincodigo, const QString &tpem = {},
                          std::optional<int> pkempa = std::nullopt);
    SuiteRows &payment(int pkpag, int pkemp, const QString &vapag, const QDate &date);
    // A commitment and its payment of the same amount and date, both keyed by the
    // next key free in either table: such a commitment is never referred to.
    SuiteRows &paidCommitment(int ficha, const QString &vapag, const QDate &date, const QString &vingrupo,
                              const QString &vincodigo, int codif = 0);
    SuiteRows &supplier(int codif, const QString &nome);
    SuiteRows &decree(const QString &decreto, const QString &historico);
    SuiteRows &creditMovement(int ficha, const QString &valor, int ie, const QDate &date, const QString &decreto = {});

    SuiteRows &revenueAllocation(int ficha, const QString &vingrupo, const QString &vincodigo,
                                 const RevenueAllocation &columns);
    SuiteRows &receipt(int ficha, const QString &varec, const QDate &date);

    SuiteRows &bankAccount(int conta, const QString &balco, const QString &vingrupo, const QString &vincodigo);
    SuiteRows &cashOrder(int conta, const QString &debit, const QString &credi, const QDate &date);

private:
    Database &m_db;
};
