#include "demo/DemoTreasury.h"

#include "demo/DemoRandom.h"
#include "demo/DemoSizes.h"
#include "demo/DemoTown.h"
#include "demo/DemoYear.h"

#include <QMap>
#include <algorithm>

namespace {

using Key = QPair<QString, QString>;

struct Flows {
    qint64 in[13] = {};
    qint64 out[13] = {};
};

QMap<Key, Flows> flowsByLink(const DemoYear &y)
{
    QMap<Key, Flows> flows;
    QMap<int, Key> revenueLink;
    for (const auto &r : y.revenues)
        revenueLink.insert(r.ficha, {r.group, r.code});
    for (const auto &r : y.receipts)
        flows[revenueLink.value(r.ficha)].in[r.date.month()] += r.varec;
    QMap<int, Key> commitmentLink;
    for (const auto &c : y.commitments)
        commitmentLink.insert(c.pkemp, {c.group, c.code});
    for (const auto &p : y.payments)
        flows[commitmentLink.value(p.pkemp)].out[p.date.month()] += p.vapag;
    return flows;
}

// What the link's banks must hold on 1 January so that no month pays out more than
// the link has received: the largest amount by which its payments ever run ahead of
// its receipts, with a tenth more for the part of the receipts that stays in the cash.
qint64 shortfallOf(const Flows &f)
{
    qint64 ahead = 0;
    qint64 worst = 0;
    for (int m = 1; m <= 12; ++m) {
        ahead += f.out[m] - f.in[m];
        worst = std::max(worst, ahead);
    }
    return worst + worst / 10;
}

// The month's deposit and withdrawal on one account, each in one to three cash orders.
void order(DemoYear &y, DemoRandom &random, DemoYear::BankAccount &b, qint64 in, qint64 out, const QDate &from,
           const QDate &to)
{
    for (qint64 part : random.split(in, random.between(1, 3), 100)) {
        if (part > 0)
            y.cashOrders.append({b.conta, 0, part, random.dayBetween(from, to)});
    }
    for (qint64 part : random.split(out, random.between(1, 3), 100)) {
        if (part > 0)
            y.cashOrders.append({b.conta, part, 0, random.dayBetween(from, to)});
    }
    b.deposits += std::max<qint64>(0, in);
    b.withdrawals += std::max<qint64>(0, out);
}

} // namespace

namespace DemoTreasury {

void run(DemoYear &y, const DemoSizes &sizes, DemoRandom &random)
{
    const QMap<Key, Flows> flows = flowsByLink(y);
    int conta = 0;
    for (const auto &link : std::as_const(y.links)) {
        const DemoTown::GroupProfile *profile = nullptr;
        for (const auto &p : DemoTown::groups()) {
            if (link.group == QLatin1String(p.group))
                profile = &p;
        }
        // The first code of a group keeps every kind of account of the group; the
        // others a current account of their own (the cash is the town's only).
        QList<DemoTown::BankKind> kinds = profile->banks;
        if (link.code != u"001") {
            const auto bank = std::find_if(kinds.cbegin(), kinds.cend(),
                                           [](const DemoTown::BankKind &k) { return qstrncmp(k.balco, "3111", 4) != 0; });
            kinds = {*bank};
        }
        const qint64 linkBudget = qint64(double(sizes.budget) * link.weight);
        const Flows f = flows.value({link.group, link.code});
        qint64 shortfall = shortfallOf(f);
        const int first = int(y.bankAccounts.size());
        QList<double> shares;
        for (const auto &kind : std::as_const(kinds)) {
            DemoYear::BankAccount b;
            b.conta = ++conta;
            b.recur = link.code == u"001" ? QString::fromUtf8(kind.recur) : link.name.left(20).trimmed();
            b.balco = QLatin1String(kind.balco);
            const bool cash = b.balco.startsWith(u"3111");
            b.opening = qint64(double(linkBudget) * (cash ? 0.0005 : random.between(0.01, 0.05) / kinds.size()));
            if (!cash) {
                b.opening += shortfall;
                shortfall = 0;
            }
            b.group = link.group;
            b.code = link.code;
            y.bankAccounts.append(b);
            // Most money goes through the link's first bank account.
            const bool firstBank = std::none_of(shares.cbegin(), shares.cend(), [](double s) { return s > 0.5; });
            shares << (cash ? 0.003 : firstBank ? 0.75 : 0.1);
            if (b.opening > 0)
                y.cashOrders.append({b.conta, 0, b.opening, QDate(y.year, 1, 1)});
        }
        double total = 0;
        for (double s : shares)
            total += s;
        for (int m = 1; m <= 12; ++m) {
            const QDate from = QDate(y.year, m, m == 1 ? 2 : 1);
            const QDate to = QDate(y.year, m, 1).addMonths(1).addDays(-1);
            qint64 unpaid = 0;
            for (int i = 0; i < kinds.size(); ++i) {
                DemoYear::BankAccount &b = y.bankAccounts[first + i];
                const qint64 balance = b.opening + b.deposits - b.withdrawals;
                qint64 in = qint64(double(f.in[m]) * shares[i] / total);
                const qint64 wanted = qint64(double(f.out[m]) * shares[i] / total);
                // An account never pays out more than it holds.
                const qint64 out = std::min(wanted, std::max<qint64>(0, balance + in));
                if (!b.balco.startsWith(u"3111"))
                    unpaid += wanted - out;
                if (in <= 0 && out <= 0)
                    in = std::max<qint64>(100, balance / 250); // the month's yield
                order(y, random, b, in, out, from, to);
            }
            // What one bank account could not pay leaves the link's others that can:
            // every payment the journal credits to the cash (311101) is matched by a
            // withdrawal from a bank, or the cash ends the year below zero.
            for (int i = 0; i < kinds.size() && unpaid > 0; ++i) {
                DemoYear::BankAccount &b = y.bankAccounts[first + i];
                if (b.balco.startsWith(u"3111"))
                    continue;
                const qint64 out = std::min(unpaid, std::max<qint64>(0, b.opening + b.deposits - b.withdrawals));
                if (out <= 0)
                    continue;
                order(y, random, b, 0, out, from, to);
                unpaid -= out;
            }
        }
    }
    for (auto &b : y.bankAccounts)
        b.deposits += b.opening;
    std::stable_sort(y.cashOrders.begin(), y.cashOrders.end(),
                     [](const DemoYear::CashOrder &a, const DemoYear::CashOrder &b) { return a.date < b.date; });
}

} // namespace DemoTreasury
