#pragma once

#include "data/Money.h"

#include <QDate>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <optional>

class Database;
class Interaction;

// The consistency checks of the journal ("Checagem"): nine checks, each a second
// opinion on part of the year's postings up to the date of the last closing
// (FINAL.DATA). Each check appends its findings as text lines, under a heading
// written once, and reports 1 (found something), 0 (nothing) or -1 (it could not
// check). The run empties the findings table ERDIARIO first and writes the new
// lines into it, in order, at the end.
//
// One call does everything the window's "Checar" does: `JournalChecks(db, ui).run(mark)`.
class JournalChecks {
public:
    enum class Check {
        LancaContra,
        ContaCadastrada,
        DespesaPaga,
        DespesaEmpenhada,
        ContaTitulo,
        ReceitaArrecadada,
        VariacaoPatrimonial,
        Suplementacoes,
        ContasNegativas
    };
    static constexpr std::array<Check, 9> checks = {Check::LancaContra,        Check::ContaCadastrada, Check::DespesaPaga,
                                                    Check::DespesaEmpenhada,   Check::ContaTitulo,     Check::ReceitaArrecadada,
                                                    Check::VariacaoPatrimonial, Check::Suplementacoes, Check::ContasNegativas};

    // Status of a check: what it returned.
    static constexpr int Found = 1;
    static constexpr int Clean = 0;
    static constexpr int Failed = -1;

    // One line of ERDIARIO: the text, and the SEQ range of the journal rows it
    // refers to (none for headings and sums).
    struct Finding {
        QString descr;
        std::optional<int> de;
        std::optional<int> ate;
        bool operator==(const Finding &) const = default;
    };

    // Called after each check with its status.
    using Mark = std::function<void(Check, int status)>;

    JournalChecks(Database &db, Interaction &ui);

    // The window's "Checar": the two preconditions (told to the user; false and
    // nothing written when one fails), ERDIARIO emptied, the nine checks in order,
    // the findings written. The done message is left to the caller, which shows
    // it after it has shown the findings. Throws DbError when ERDIARIO cannot be
    // emptied or written.
    bool run(const Mark &mark);

    // The checks, each usable alone; the findings gather in findings().
    int lanca_contra();
    int conta_cadastrada();
    int despesa_paga();
    int despesa_EMPENHADA();
    int conta_titulo();
    int receita_ARRECADADA();
    int VARIACAO_PATRIMONIAL();
    int SUPLEMENTACOES();
    int CONTAS_NEGATIVAS();
    int runCheck(Check check);

    const QList<Finding> &findings() const { return m_findings; }
    // Why a check ended with -1 (the database's or the date's words).
    QString failure(Check check) const { return m_failures.value(check); }

    // ERDIARIO as the last run left it, in the order written.
    static QList<Finding> stored(Database &db);
    // The date of the last closing row (kinds 34 to 36); none without closing rows.
    static std::optional<QDate> lastClosingDate(Database &db);

    static QString caption(Check check);
    // "OK", "ERRO ENCONTRADO", "FALHA DO SISTEMA" or nothing.
    static QString statusText(int status);
    static QString monthName(int month);

    static QString noOpeningMessage()
    {
        return QStringLiteral(
            "Antes de efetuar a checagem, efetue primeiro os lançamentos anuais iniciais e os Lançamentos de Rotina!");
    }
    static QString noRoutineMessage()
    {
        return QStringLiteral("Antes de efetuar a checagem, efetue primeiro os lançamentos de Rotina!");
    }
    static QString doneMessage()
    {
        return QStringLiteral("Checagem efetuada com sucesso, verifique abaixo se ocorreu algum erro!");
    }
    static QString noClosingMessage()
    {
        return QStringLiteral("Efetue primeiramente a finalização do diário na data que for necessária!");
    }
    static QString nothingToPrintMessage() { return QStringLiteral("NENHUM ERRO ENCONTRADO PARA SER IMPRESSO!"); }
    static QString closingDateCaption() { return QStringLiteral("DIÁRIO RAZÃO FINALIZADO ATÉ => "); }

    // Amount texts of the lines: "0.00" and "#,0.00" with the decimal comma.
    static QString plain(Money amount);
    static QString grouped(Money amount);
    // A number as it stands, without padding: "-150,5".
    static QString bare(Money amount);

private:
    // A check body: appends findings and returns 1 or 0; throws on failure.
    using Body = int (JournalChecks::*)();
    int guarded(Check check, Body body);

    int lancaContra();
    int contaCadastrada();
    int despesaPaga();
    int despesaEmpenhada();
    int contaTitulo();
    int receitaArrecadada();
    int variacaoPatrimonial();
    int suplementacoes();
    int contasNegativas();

    // FINAL.DATA as a date; throws when the table, the row or a valid date is missing.
    QDate closingDate();
    static QString sqlDate(const QDate &date);
    Money amount(const QString &sql);
    QList<int> months(const QString &sql);
    // The monthly comparison of checks 3, 4 and 6: one line per month that differs.
    int monthly(const QString &heading, const QList<int> &months, const std::function<Money(int)> &balancete,
                const std::function<Money(int)> &journal);
    // One line per journal row of the query, under the heading.
    int rowLines(const QString &heading, const QString &prefix, const QString &sql);
    void add(const QString &descr, std::optional<int> de = std::nullopt, std::optional<int> ate = std::nullopt);
    void addOnce(bool &headed, const QString &heading);
    bool hasRows(const QString &sql);
    void write();

    Database &m_db;
    Interaction &m_ui;
    QList<Finding> m_findings;
    QMap<Check, QString> m_failures;
};
