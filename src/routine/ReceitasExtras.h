#pragma once

#include "routine/Category.h"
#include "routine/PairPosting.h"

#include <QList>
#include <optional>

// Extra-budget receipts and payments of the month (entry kind 11): per link pair
// a financial and a patrimonial block, and for payments that pass on employer
// contributions (3236) or financial transfers (3237) their budgetary, economic
// and patrimonial blocks. The receipts on 3236 and 3237 belong to `Patronal` and
// `TransferenciaFinanceira`.
class ReceitasExtras : public Category {
public:
    using Category::Category;
    int entryKind() const override { return 11; }

    // One allocation account's total of the month.
    struct Entry {
        QString balco;
        QString text;
        Money amount;
    };

protected:
    QString linkPairsSql() const override;
    void postPair(const QString &vingrupo, const QString &vincodigo) override;

    // The month's extra-budget receipts (3236 and 3237 left out) and payments of
    // the pair, one total per allocation account in the accounts' order; posting
    // rules only go through these. Each is served from one statement per month
    // grouped by link pair and account.
    virtual QList<Entry> receipts(const LinkPair &pair);
    virtual QList<Entry> payments(const LinkPair &pair);

private:
    using TextOf = QString (*)(const QString &balco);
    using ByPair = QHash<QString, QList<Entry>>;

    ByPair entries(const QList<MonthGroups::Group> &groups, TextOf textOf);
    void postFinancial(PairPosting &at, Money r, const QList<Entry> &receipts, const QList<Entry> &payments, Money p);
    void postPassedOn(PairPosting &at, const Entry &payment);
    void postPatrimonial(PairPosting &at, Money r, const QList<Entry> &receipts, const QList<Entry> &payments, Money p);
    // The entry on the financial account the mapping gives, or without account
    // when the allocation's prefix is in no mapping.
    static void postMapped(PairPosting &at, const std::optional<QString> &account, bool debit, const Entry &e);

    static QString receiptText(const QString &balco);
    static QString paymentText(const QString &balco);

    std::optional<ByPair> m_receipts;
    std::optional<ByPair> m_payments;
};
