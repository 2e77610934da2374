/*
 * Simulates a year of budget execution on a DemoYear whose allocations, revenues, links and
 * suppliers are already planned. Execution first gathers commitments and annulments in m_drafts
 * and payments in m_payments, where each refers to its draft by index. It fills them in a fixed
 * order: budget commitments, their payments, the payables carried from the year before, then the
 * extra-budget items. Revenue and extra-budget receipts go straight into m_y.receipts. number()
 * then turns the drafts into keyed commitments and payments, and leavePayables() needs those keys,
 * so it must run last.
 */
#include "demo/DemoExecution.h"

#include "demo/DemoRandom.h"
#include "demo/DemoSizes.h"
#include "demo/DemoTown.h"
#include "demo/DemoYear.h"

#include <QMap>
#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// Register numbers of the institutional suppliers (DemoTown::institutionalSuppliers).
enum Supplier {
    // Numbering starts at 1 so that each name equals its register number; FirstFirm (13) is the
    // first supplier that is drawn at random by firm().
    Payroll = 1,
    SocialSecurity,
    OwnScheme,
    TaxOffice,
    TownCouncil,
    DevelopmentAgency,
    Pensioners,
    Charities,
    Advances,
    Union,
    Lenders,
    Guarantees,
    FirstFirm
};

// A commitment or annulment before the journal numbers are given.
struct Draft {
    // The row as it will be written, except for its keys, which number() assigns.
    DemoYear::Commitment row;
    int parent = -1; // the commitment an annulment undoes, by draft index
    // The sum undone by this draft's annulments; annul() adds to it.
    qint64 annulled = 0;
    // The sum paid on this draft so far; pay() adds to it, and vadem - annulled - paid is what is
    // left open.
    qint64 paid = 0;
    bool mustPay = false; // keeps the postings of its account in the data
};

// A payment that points to its commitment by draft index, because keys do not exist until number()
// runs.
struct PaymentDraft {
    int draft = 0;
    qint64 amount = 0;
    QDate date;
};

// Holds references to the year, the sizes and the random source. One object serves one run(),
// because the drafts pile up across steps.
class Execution {
public:
    Execution(DemoYear &y, const DemoSizes &sizes, DemoRandom &random) : m_y(y), m_sizes(sizes), m_random(random) {}

    void run()
    {
        // Each step draws from its own fork of the random source. The payments stream is used
        // again by leavePayables after payBudget.
        DemoRandom commitments = m_random.fork(11), payments = m_random.fork(12), receipts = m_random.fork(13),
                   extra = m_random.fork(14), restos = m_random.fork(15);
        commitBudget(commitments);
        payBudget(payments);
        carryPayables(restos);
        moveExtraItems(extra);
        collectRevenue(receipts);
        // Copies every draft and payment into the year. Any addDraft or pay made after this call
        // would never be written.
        number();
        // Reads m_keys, which number() fills, so it must follow it.
        leavePayables(payments);
    }

private:
    QDate yearEnd() const { return QDate(m_y.year, 12, 31); }

    // Draws from FirstFirm up to the supplier count, so no institutional register is ever picked.
    int firm(DemoRandom &r) { return r.between(FirstFirm, int(m_y.suppliers.size())); }

    // The account tests (balco) come before the category tests (catec). Anything unmatched goes to
    // a random firm.
    int supplierFor(const DemoYear::Allocation &a, DemoRandom &r)
    {
        if (a.balco == u"371101" || a.balco == u"381101" || a.catec == u"3.3.90.14")
            return Advances;
        if (a.balco == u"382101")
            return Guarantees;
        const QString c = a.catec;
        if (c == u"3.1.90.11" || c == u"3.1.90.16" || c == u"3.3.90.46")
            return Payroll;
        if (c == u"3.1.90.13")
            return r.chance(0.5) ? SocialSecurity : OwnScheme;
        if (c == u"3.1.90.01" || c == u"3.1.90.03")
            return Pensioners;
        if (c == u"3.2.90.21" || c == u"4.6.90.71")
            return DevelopmentAgency;
        if (c == u"3.3.50.43")
            return Charities;
        return firm(r);
    }

    // Returns the index of the new draft, which is what annul(), pay() and Draft::parent use to
    // refer to it.
    int addDraft(const DemoYear::Allocation &a, qint64 amount, const QDate &date, const QString &tpem, int supplier)
    {
        Draft d;
        d.row.tpem = tpem;
        d.row.ficha = a.ficha;
        d.row.vadem = amount;
        d.row.date = date;
        d.row.catec = a.catec;
        d.row.group = a.group;
        d.row.code = a.code;
        d.row.supplier = supplier;
        m_drafts.append(d);
        return int(m_drafts.size()) - 1;
    }

    void annul(int draft, qint64 amount, const QDate &date)
    {
        Draft d;
        // The row is copied before the append below, because appending can move the elements of
        // m_drafts.
        d.row = m_drafts[draft].row;
        d.row.vadem = -amount;
        d.row.date = date;
        d.parent = draft;
        m_drafts[draft].annulled += amount;
        m_drafts.append(d);
    }

    void pay(int draft, qint64 amount, const QDate &date)
    {
        m_payments.append({draft, amount, date});
        m_drafts[draft].paid += amount;
    }

    // `total` in about `wanted` pieces of at least `minimum` each (fewer when the
    // total is small).
    QList<qint64> pieces(DemoRandom &r, qint64 total, int wanted, qint64 minimum)
    {
        // room is how many pieces of `minimum` fit in the total, and it caps `wanted`. For
        // example, a total of 5000 with wanted 10 and minimum 1000 gives 5 pieces; a total of 300
        // gives room max(1, 0) = 1, so one piece.
        const qint64 room = std::max<qint64>(1, std::abs(total) / minimum);
        QList<qint64> out = r.split(total, int(std::clamp<qint64>(wanted, 1, room)), minimum);
        // Zero pieces are dropped so that no zero-valued row is written.
        out.removeAll(0);
        return out;
    }

    // Counts in proportion to the weights, each at least one, adding up to total.
    QList<int> apportion(const QList<double> &weights, int total)
    {
        double sum = 0;
        for (double w : weights)
            sum += w;
        QList<int> counts;
        int given = 0;
        QList<QPair<double, int>> remainders;
        for (int i = 0; i < weights.size(); ++i) {
            // With all weights at zero, every exact share is 0 and every count falls back to one,
            // with no division by zero.
            const double exact = sum > 0 ? weights[i] / sum * total : 0;
            counts << std::max(1, int(exact));
            given += counts.last();
            remainders.append({exact - std::floor(exact), i});
        }
        // Sorts by remainder, largest first. The sort is stable, so equal remainders keep the
        // order of the weights.
        std::stable_sort(remainders.begin(), remainders.end(),
                         [](const auto &a, const auto &b) { return a.first > b.first; });
        // k wraps around, so a shortfall larger than the list keeps handing out units from the top
        // again.
        for (int k = 0; given < total && !remainders.isEmpty(); k = (k + 1) % int(remainders.size()), ++given)
            ++counts[remainders[k].second];
        return counts;
    }

    void commitBudget(DemoRandom &r)
    {
        QList<const DemoYear::Allocation *> budget;
        QList<double> weights;
        for (const auto &a : std::as_const(m_y.allocations)) {
            if (!a.extra && a.dotac + a.credits > 0) {
                budget << &a;
                // The power of 0.8 flattens the spread. An allocation of 10000 against one of 100
                // gets about 1585:40, close to 40 times as many commitments rather than 100.
                weights << std::pow(double(a.dotac + a.credits), 0.8);
            }
        }
        const QList<int> counts = apportion(weights, m_sizes.budgetCommitments);
        for (int i = 0; i < budget.size(); ++i) {
            const auto &a = *budget[i];
            const bool staff = a.catec.startsWith(u"3.1");
            // Commits 80–96% of dotac + credits, so the commitments of an allocation stay within
            // what it holds.
            const qint64 target = qint64(double(a.dotac + a.credits) * r.between(0.80, 0.96));
            bool first = true;
            for (qint64 amount : pieces(r, target, counts[i], 1000)) {
                // The first commitment of an allocation that names an account
                // (advances, guarantees, debt) is paid in full, so that the
                // postings of that account always have something to show.
                const bool mustPay = first && !a.balco.isEmpty();
                first = false;
                // Staff categories are always ES. The others are OR 70% of the time and GL
                // otherwise, and 3% become RD unless they must be paid.
                QString tpem = staff ? QStringLiteral("ES") : r.chance(0.7) ? QStringLiteral("OR") : QStringLiteral("GL");
                if (!staff && !mustPay && r.chance(0.03))
                    tpem = QStringLiteral("RD");
                const int d = addDraft(a, amount, r.dayBetween(a.opens, yearEnd()), tpem, supplierFor(a, r));
                m_drafts[d].mustPay = mustPay;
                if (tpem != u"RD" && !mustPay && r.chance(0.08)) {
                    // 30% of annulments undo the whole amount; the rest undo 5–60%, at least 1.
                    const qint64 back = r.chance(0.3) ? amount : std::max<qint64>(1, qint64(double(amount) * r.between(0.05, 0.6)));
                    // The annulment falls 0–40 days after the commitment but never past 31
                    // December, so it never dates before what it undoes.
                    annul(d, back, std::min(yearEnd(), m_drafts[d].row.date.addDays(r.between(0, 40))));
                }
            }
        }
        // Runs after every budget commitment exists, so it only changes something when none of the
        // draws produced an RD or an annulment.
        ensureReservationAndAnnulment();
    }

    // A small town may draw neither; the postings must still meet both.
    void ensureReservationAndAnnulment()
    {
        bool reservation = false, annulment = false;
        for (const Draft &d : std::as_const(m_drafts)) {
            reservation = reservation || d.row.tpem == u"RD";
            annulment = annulment || d.parent >= 0;
        }
        for (int d = 0; d < m_drafts.size() && !(reservation && annulment); ++d) {
            Draft &c = m_drafts[d];
            // Skips annulments, drafts already annulled, mustPay drafts, ES rows and existing
            // reservations. The first draft left becomes the reservation, and the next one is half
            // annulled.
            if (c.parent >= 0 || c.annulled > 0 || c.mustPay || c.row.tpem == u"ES" || c.row.tpem == u"RD")
                continue;
            if (!reservation) {
                c.row.tpem = QStringLiteral("RD");
                reservation = true;
            } else {
                // Half the value, at least 1, so a commitment of 1 is annulled in full. It is
                // dated 10 days later, capped at the year's end.
                annul(d, std::max<qint64>(1, c.row.vadem / 2), std::min(yearEnd(), c.row.date.addDays(10)));
                annulment = true;
            }
        }
    }

    // Reservations (type RD) are never paid; December's commitments are often
    // left for the next year.
    void payBudget(DemoRandom &r)
    {
        const qsizetype drafts = m_drafts.size();
        for (int d = 0; d < drafts; ++d) {
            const Draft &c = m_drafts[d];
            if (c.parent >= 0 || c.row.tpem == u"RD")
                continue;
            // Only what the annulments left can be paid.
            const qint64 net = c.row.vadem - c.annulled;
            if (net <= 0)
                continue;
            const double draw = r.unit();
            // mustPay drafts are always paid in full. Otherwise, a draw below 0.45 (December) or
            // 0.88 (other months) pays in full, the next 0.08 of the draw pays 20–80%, and the
            // rest is left unpaid. For example, a March draft with a draw of 0.9 is paid in part.
            const double full = c.mustPay ? 1.0 : c.row.date.month() == 12 ? 0.45 : 0.88;
            qint64 toPay = 0;
            if (draw < full)
                toPay = net;
            else if (draw < full + 0.08)
                toPay = std::max<qint64>(1, qint64(double(net) * r.between(0.2, 0.8)));
            if (toPay == 0)
                continue;
            // ES and mustPay drafts are paid in one payment; the others in 1 plus an index drawn
            // with weights 0.70, 0.22 and 0.08.
            const int parts = c.row.tpem == u"ES" || c.mustPay ? 1 : 1 + r.weighted({0.70, 0.22, 0.08});
            QDate date = c.row.date;
            for (qint64 amount : r.split(toPay, parts, 1)) {
                if (amount == 0)
                    continue;
                // Each part falls 0–30 days after the one before, capped at 31 December, so the
                // parts stay in order and never precede the commitment.
                date = std::min(yearEnd(), date.addDays(r.between(0, 30)));
                pay(d, amount, date);
            }
        }
    }

    // Returns pointers into m_y.allocations. They stay valid because this class never adds
    // allocations.
    QList<const DemoYear::Allocation *> extraAllocations(const QString &balco) const
    {
        QList<const DemoYear::Allocation *> list;
        for (const auto &a : m_y.allocations) {
            if (a.extra && a.balco == balco)
                list << &a;
        }
        return list;
    }

    // The payables the year before left (suppliers' and staff's), registered on
    // the first day, mostly paid in the first half, some cancelled.
    void carryPayables(DemoRandom &r)
    {
        // The first matching allocation takes the suppliers' payables and the second the staff's,
        // so at least two must exist.
        const auto registers = extraAllocations(QStringLiteral("321101"));
        // 3.5% of the budget, four fifths for suppliers. A budget of 10,000,000 gives 350,000,
        // split into 280,000 and 70,000.
        const qint64 total = qint64(double(m_sizes.budget) * 0.035);
        const qint64 suppliers = total * 4 / 5;
        const int count = m_sizes.restosCommitments;
        const int staffCount = std::max(1, count / 5);
        const QDate janFirst(m_y.year, 1, 1);
        const struct {
            const DemoYear::Allocation *where;
            qint64 total;
            int count;
            const char *closing; // the account the year before closed them on
        } parts[] = {{registers[0], suppliers, std::max(1, count - staffCount), "321102"},
                     {registers[1], total - suppliers, staffCount, "321104"}};
        for (const auto &p : parts) {
            qint64 registered = 0;
            bool first = true;
            for (qint64 amount : pieces(r, p.total, p.count, 10000)) {
                const int d = addDraft(*p.where, amount, janFirst, QStringLiteral("OR"),
                                       p.where == registers[1] ? int(Payroll) : firm(r));
                // Carried payables have no category.
                m_drafts[d].row.catec.clear();
                registered += amount;
                // At least one cancellation, for the cancelled payables' postings.
                const bool cancel = std::exchange(first, false) || r.chance(0.10);
                if (cancel) {
                    annul(d, r.chance(0.5) ? amount : amount / 2,
                          r.dayBetween(QDate(m_y.year, 2, 1), QDate(m_y.year, 12, 15)));
                } else if (r.chance(0.85)) {
                    pay(d, amount, r.dayBetween(QDate(m_y.year, 1, 5), QDate(m_y.year, 6, 30)));
                }
            }
            // Records, under the account the year before closed them on, the full amount
            // registered, including what is later cancelled or left unpaid.
            m_y.carried.append({QLatin1String(p.closing), registered});
        }
    }

    qint64 linkBudget(const QString &group) const
    {
        for (const auto &l : m_y.links) {
            if (l.group == group)
                return qint64(double(m_sizes.budget) * l.weight);
        }
        return 0;
    }

    // Money in and out of the extra-budget items. What is withheld or received in a
    // month is passed on the next month (a liability); what is advanced comes back
    // the next month (an asset). December's amounts stay for the next year, and
    // the year before left January's.
    void moveExtraItems(DemoRandom &r)
    {
        const QDate janSecond(m_y.year, 1, 2);
        for (const auto &item : DemoTown::extraItems()) {
            const QString balco = QLatin1String(item.balco);
            // value(0) yields a null pointer when the item has no payments allocation.
            const DemoYear::Allocation *payments = extraAllocations(balco).value(0);
            const DemoYear::Revenue *receipts = nullptr;
            for (const auto &rev : m_y.revenues) {
                if (rev.extra && rev.balco == balco)
                    receipts = &rev;
            }
            // a[m] is month m's amount, and a[0] is the December before.
            const double monthly = double(linkBudget(QLatin1String(item.group))) * item.yearShare / 12;
            QList<qint64> a;
            for (int m = 0; m <= 12; ++m)
                a << std::max<qint64>(1000, qint64(monthly * r.between(0.7, 1.3)));
            // The parity of the account's second digit decides the direction. For "321101" it is
            // 2, which is even, so the item is a liability.
            const bool liability = balco.at(1).digitValue() % 2 == 0;
            qint64 carried = 0;
            for (int m = 1; m <= 12; ++m) {
                // January starts on the 2nd, one day after the carried payables are registered.
                const QDate first = m == 1 ? janSecond : QDate(m_y.year, m, 1);
                // The last day of the month is found through addMonths, so month lengths and leap
                // years come from QDate.
                const QDate last = QDate(m_y.year, m, 1).addMonths(1).addDays(-1);
                qint64 in = 0, out = 0;
                if (item.receipts && item.payments) {
                    in = liability ? a[m] : a[m - 1];
                    out = liability ? a[m - 1] : a[m];
                } else if (item.receipts) {
                    in = a[m];
                } else {
                    out = a[m];
                    if (liability)
                        carried += out;
                }
                // Each month uses perMonthExtra or twice that many pieces.
                const int k = m_sizes.perMonthExtra * r.between(1, 2);
                if (in > 0) {
                    for (qint64 part : pieces(r, in, k, 100))
                        m_y.receipts.append({receipts->ficha, part, r.dayBetween(first, last)});
                }
                if (out > 0) {
                    // item.supplier is counted from 0 and register numbers from 1; a negative
                    // value means a random firm.
                    const int supplier = item.supplier >= 0 ? item.supplier + 1 : firm(r);
                    for (qint64 part : pieces(r, out, k, 100)) {
                        const QDate date = r.dayBetween(first, last);
                        const int d = addDraft(*payments, part, date, QStringLiteral("OR"), supplier);
                        // Every extra-budget payment settles its commitment in full within three
                        // days, never past the month's end.
                        pay(d, part, std::min(last, date.addDays(r.between(0, 3))));
                    }
                }
            }
            if (item.receipts && item.payments)
                carried = a[0];
            if (carried > 0)
                m_y.carried.append({balco, carried});
        }
    }

    void collectRevenue(DemoRandom &r)
    {
        QList<const DemoYear::Revenue *> budget;
        QList<double> weights;
        for (const auto &rev : std::as_const(m_y.revenues)) {
            if (!rev.extra) {
                budget << &rev;
                weights << std::abs(double(rev.totor));
            }
        }
        const QList<int> counts = apportion(weights, m_sizes.budgetReceipts);
        for (int i = 0; i < budget.size(); ++i) {
            const auto &rev = *budget[i];
            // Revenue codes starting with 21 or 22 collect 50–100% of the forecast. The others
            // collect 90–107% and may exceed it.
            const bool oneOff = rev.codre.startsWith(u"21") || rev.codre.startsWith(u"22");
            const qint64 collected = qint64(double(rev.totor) * (oneOff ? r.between(0.5, 1.0) : r.between(0.90, 1.07)));
            // At least two receipts per revenue line.
            for (qint64 part : pieces(r, collected, std::max(2, counts[i]), 100))
                m_y.receipts.append({rev.ficha, part, r.dayBetween(QDate(m_y.year, 1, 2), yearEnd())});
        }
        // The sort covers the extra-budget receipts added earlier too; being stable, it keeps
        // same-day receipts in the order they were added.
        std::stable_sort(m_y.receipts.begin(), m_y.receipts.end(),
                         [](const DemoYear::Receipt &a, const DemoYear::Receipt &b) { return a.date < b.date; });
    }

    // Commitment keys follow the order of the commitments in time, as the suite
    // gives them; an annulment comes after what it undoes.
    void number()
    {
        QList<int> order(m_drafts.size());
        for (int i = 0; i < order.size(); ++i)
            order[i] = i;
        // Sorts by date. On the same day, a commitment comes before an annulment. Every annulment
        // is dated on or after its parent, so its key is higher.
        std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
            const Draft &x = m_drafts[a], &y = m_drafts[b];
            if (x.row.date != y.row.date)
                return x.row.date < y.row.date;
            return (x.parent >= 0) < (y.parent >= 0);
        });
        QList<int> key(m_drafts.size());
        // Keys start at 1 and are indexed by draft, so key[d] is the key of draft d.
        for (int i = 0; i < order.size(); ++i)
            key[order[i]] = i + 1;
        for (int i : std::as_const(order)) {
            DemoYear::Commitment c = m_drafts[i].row;
            c.pkemp = key[i];
            // pkempa is 0 for a commitment, or its parent's key for an annulment.
            c.pkempa = m_drafts[i].parent >= 0 ? key[m_drafts[i].parent] : 0;
            m_y.commitments.append(c);
        }
        // Payments are numbered 1, 2, … in date order and carry the key and supplier of their
        // commitment.
        std::stable_sort(m_payments.begin(), m_payments.end(),
                         [](const PaymentDraft &a, const PaymentDraft &b) { return a.date < b.date; });
        int pkpag = 0;
        for (const auto &p : std::as_const(m_payments))
            m_y.payments.append({++pkpag, key[p.draft], m_drafts[p.draft].row.supplier, p.amount, p.date});
        m_keys = key;
    }

    // What the balance module computes at the year's end: for every budget
    // commitment not wholly paid, the part already liquidated and the rest.
    void leavePayables(DemoRandom &r)
    {
        for (int d = 0; d < m_drafts.size(); ++d) {
            const Draft &c = m_drafts[d];
            // ficha is 1-based, so allocation ficha is at index ficha - 1. Carried payables sit on
            // extra allocations and are skipped here.
            const DemoYear::Allocation &a = m_y.allocations[c.row.ficha - 1];
            if (c.parent >= 0 || a.extra || c.row.tpem == u"RD")
                continue;
            const qint64 open = c.row.vadem - c.annulled - c.paid;
            if (open <= 0)
                continue;
            DemoYear::Payable p;
            p.pkemp = m_keys[d];
            p.ficha = c.row.ficha;
            const double draw = r.unit();
            // 40% of drafts have all their open amount liquidated, 30% none, and 30% 10–90%. With
            // open = 1000 and a draw of 0.8, between 100 and 900 is liquidated.
            p.processado = draw < 0.4 ? open : draw < 0.7 ? 0 : qint64(double(open) * r.between(0.1, 0.9));
            p.nprocessado = open - p.processado;
            p.date = c.row.date;
            p.catec = c.row.catec;
            // Of the 21 letters, 17 are S, 1 N, 2 F and 1 E, and the draw picks one by index.
            p.insc = QString(QChar(u"SSSSSSSSSSSSSSSSSNFFE"[r.below(21)]));
            // A liquidated commitment is always registered: only what is still to be
            // liquidated can be left out ('N') for want of cash, and the closing
            // moves nothing else of such a commitment.
            if (p.insc == u"N") {
                p.processado = 0;
                p.nprocessado = open;
            }
            p.tpem = c.row.tpem;
            p.group = c.row.group;
            p.code = c.row.code;
            m_y.payables.append(p);
        }
        // Stable sort by commitment key, so the payables come out in commitment order.
        std::stable_sort(m_y.payables.begin(), m_y.payables.end(),
                         [](const DemoYear::Payable &a, const DemoYear::Payable &b) { return a.pkemp < b.pkemp; });
    }

    DemoYear &m_y;
    const DemoSizes &m_sizes;
    DemoRandom &m_random;
    QList<Draft> m_drafts;
    QList<PaymentDraft> m_payments;
    // Each draft's commitment key, indexed by draft; filled by number().
    QList<int> m_keys;
};

} // namespace

namespace DemoExecution {

void run(DemoYear &year, const DemoSizes &sizes, DemoRandom &random)
{
    // A fresh Execution each call, so drafts never carry over between years.
    Execution(year, sizes, random).run();
}

} // namespace DemoExecution
