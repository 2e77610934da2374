#pragma once

#include "data/Money.h"

#include <QString>

struct ClosingContext;

// REVERSO, the second step of the closing (entry kind 36): the budget system is
// closed (credits and estimates reversed, realised expenditure set against the
// collected revenue, the execution deficit or surplus), the forecast deficit and
// surplus are set against each other, the year's unpaid commitments become the
// payables carried to the next year, and 242101 is transferred into 241101.
class ClosingReversal {
public:
    static constexpr int Kind = 36;

    explicit ClosingReversal(ClosingContext &ctx) : m_ctx(ctx) {}

    // 1 when every part ran; 0 when the payables of 31 December were not yet
    // computed by the balance module (told to the user, nothing more is done).
    int REVERSO();

    static QString payablesMissingMessage();
    static constexpr const char *PayablesMissingCaption = "Erro de calculo";
    // The payables accounts and their titles, made sure of before the transfer.
    struct PayablesAccount {
        const char *balco;
        const char *titco;
    };
    static const PayablesAccount payablesAccounts[12];
    // Amounts in a description: two decimals, decimal comma, no thousands separator.
    static QString decimalText(Money amount);

private:
    void reverseBalances(const QString &prefixes, int histo, bool debitBalance, const char *column, bool *found);
    void budgetResult(Money e, Money rv);
    void forecastTransfer();
    void garante_conta_restos(const QString &balco, const QString &titco);
    // false when the payables of 31 December are missing.
    bool payablesTransfer();
    void financialTransfer();

    ClosingContext &m_ctx;
};
