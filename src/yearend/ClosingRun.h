#pragma once

#include "yearend/ClosingScope.h"

#include <QDate>
#include <QString>
#include <array>
#include <functional>
#include <optional>

class Database;
class Interaction;

// The year-end closing: up to a date typed by the user, the result of the year
// (CALCULO), the reversals and transfers (REVERSO) and the balance calculation
// (BALANCO), then the record of the closing in FINAL.
//
// Each step deletes its kinds' rows and writes its new ones in one transaction:
// a refused row or an error rolls the step back, marks it "FALHA DO SISTEMA",
// and the next step still runs.
//
// The object keeps, between runs, the link the closing rows carry when the
// user typed none, the block number and the fiscal year text.
class ClosingRun {
public:
    enum class Step { Calculo, Reverso, Balanco };
    static constexpr std::array<Step, 3> steps = {Step::Calculo, Step::Reverso, Step::Balanco};
    // Outcome of a step: 1 or 0 "OK", -1 "FALHA DO SISTEMA".
    using Mark = std::function<void(Step, int outcome)>;
    // Refused: the date was refused, or another workstation runs a journal job (the user was told).
    enum class Outcome { Refused, Completed };
    static constexpr const char *JobName = "Lançamentos Finais";

    ClosingRun(Database &db, Interaction &ui);

    // `dateText` as typed, "dd/mm/aaaa". Refused (with its message) when the
    // date is missing or invalid; nothing is changed then.
    Outcome run(const QString &dateText, const ClosingScope &scope, const Mark &mark);

    const QString &defaultGroup() const { return m_group; }
    const QString &defaultCode() const { return m_code; }
    const QString &fiscalYear() const { return m_fiscalYear; }
    int block() const { return m_block; }

    // The closing date of a typed text; a missing or invalid date is told to
    // the user and gives nothing.
    static std::optional<QDate> closingDate(const QString &dateText, Interaction &ui);

    static QString caption(Step step);
    // "OK", "FALHA DO SISTEMA", or nothing for any other outcome.
    static QString statusText(int outcome);
    static QString noDateMessage();
    static QString invalidDateMessage();
    static constexpr const char *InvalidDateCaption = "ATENÇÃO";
    static QString tabdefMessage(const QString &error);
    static constexpr const char *TabdefCaption = "Erro na Base de Dados";
    // The caption of the closing's other messages (the date, the link fields).
    static constexpr const char *Caption = "Atenção";

    // The journal's titles taken again from the chart, when two or more rows
    // differ from it in their first 30 characters; true when they were.
    static bool refreshTitles(Database &db);
    // The bank and cash registry's totals from the cash orders.
    static void atualiza_descon(Database &db);

private:
    void defaultLink(const ClosingScope &scope);
    void readFiscalYear();
    // ATUALIZA: the totalisation procedure over the journal up to the date.
    void ATUALIZA(const QDate &date, const ClosingScope &scope);

    Database &m_db;
    Interaction &m_ui;
    QString m_group;
    QString m_code;
    QString m_fiscalYear;
    int m_block = 0;
};
