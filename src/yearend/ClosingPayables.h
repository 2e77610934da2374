#pragma once

#include "data/Money.h"

#include <QMap>
#include <QPair>
#include <QString>
#include <optional>

struct ClosingContext;

// The transfer of the year's unpaid commitments (325101) into the payables
// carried to the next year, per link and kind of expenditure. On 31 December the
// amounts are the payables the balance module computed (FRESPA); on any other
// date they are the commitments less their payments up to the date.
class ClosingPayables {
public:
    static constexpr int Kind = 36;
    static constexpr int UnpaidHistory = 462;

    explicit ClosingPayables(ClosingContext &ctx);

    bool onYearEnd() const { return m_yearEnd; }
    // Whether the balance module has computed the payables (FRESPA holds rows).
    bool computed();
    // 325101 debited per link by its balance (every link of the entity).
    void debitUnpaid();
    // The payables accounts credited per link.
    void creditPayables();

    // The accounts in the order they are credited, with their descriptions.
    struct Account {
        const char *balco;
        const char *discri;
        // The commitment's economic category; empty for the accounts of 31 December only.
        const char *category;
        // 31 December: the FRESPA column and the registration condition.
        const char *column;
        const char *registration;
    };
    static const Account accounts[5];

private:
    using Link = QPair<QString, QString>;
    using Amounts = QMap<Link, Money>;
    void addSums(Amounts &amounts, const QString &sql, int sign);
    Amounts yearEndAmounts(const Account &account);
    Amounts unpaidAmounts(const Account &account);
    // The RD exclusion clause on alias A of DESPES, or of FRESPA.
    QString rd(bool frespa);

    ClosingContext &m_ctx;
    bool m_yearEnd;
    std::optional<bool> m_leaveRdOut;
};
