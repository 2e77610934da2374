/*
 * Fills the year's register of patrimonial goods and its write-offs and transfers. run draws older
 * goods acquired in the eight years before the demo year and new goods acquired within it, each of
 * a kind picked by weight from the town's good kinds. It then sorts the goods by acquisition date
 * and renumbers their plates from 1001, so plate order follows date order. Next it visits the
 * goods in shuffled order to hand out the movements the sizes ask for, and sorts those by date.
 * Every draw comes from the shared DemoRandom, so the same seed gives the same register.
 */
#include "demo/DemoPatrimony.h"

#include "demo/DemoRandom.h"
#include "demo/DemoSizes.h"
#include "demo/DemoTown.h"
#include "demo/DemoYear.h"

#include <algorithm>
#include <cmath>

namespace {

qint64 priceBetween(DemoRandom &r, qint64 low, qint64 high)
{
    // Prices spread over orders of magnitude: drawn on a logarithmic scale.
    const double x = std::exp(r.between(std::log(double(low)), std::log(double(high))));
    // Rounds to whole hundreds of cents: a draw of 23,456.7 becomes 235 × 100 = 23,500.
    return qint64(std::llround(x / 100.0)) * 100;
}

DemoYear::Good makeGood(DemoYear &y, DemoRandom &r, int chapa, const QDate &from, const QDate &to)
{
    // The weights are collected in the order of goodKinds(), so the index weighted() returns picks
    // the matching kind.
    QList<double> weights;
    for (const auto &k : DemoTown::goodKinds())
        weights << k.weight;
    const auto &kind = DemoTown::goodKinds().at(r.weighted(weights));
    DemoYear::Good g;
    g.chapa = chapa;
    g.natur = QLatin1String(kind.natur);
    g.discr = QString::fromUtf8(r.pick(kind.descriptions));
    g.acquired = r.dayBetween(from, to);
    g.balco = QLatin1String(kind.balco);
    g.value = priceBetween(r, kind.minCents, kind.maxCents);
    // About one good in twelve is a donation: it is paid on its acquisition day and carries a
    // "TERMO" note with the plate passed in. The rest are purchases with an invoice number, paid
    // up to 30 days later but never after `to`.
    g.orig = r.chance(0.08) ? QStringLiteral("D") : QStringLiteral("C");
    g.paid = g.orig == u"D" ? g.acquired : std::min(to, g.acquired.addDays(r.between(0, 30)));
    g.nota = g.orig == u"D" ? QStringLiteral("TERMO %1").arg(chapa) : QStringLiteral("NF %1").arg(r.between(1000, 999999));
    g.codlo = r.pick(y.units).codlo;
    g.desdo = QLatin1String(kind.desdo);
    g.codif = r.between(13, int(y.suppliers.size()));
    // The requisition number is zero-padded to three digits (7 becomes "007") and followed by the
    // year of acquisition.
    g.requi = QStringLiteral("REQ %1/%2").arg(r.between(1, 999), 3, 10, QChar(u'0')).arg(g.acquired.year());
    return g;
}

} // namespace

namespace DemoPatrimony {

void run(DemoYear &y, const DemoSizes &sizes, DemoRandom &random)
{
    // Plates are pre-incremented from here, so the first good gets 1001. They are provisional
    // until the renumbering after the sort.
    int chapa = 1000;
    for (int i = 0; i < sizes.oldGoods; ++i)
        y.goods.append(makeGood(y, random, ++chapa, QDate(y.year - 8, 1, 1), QDate(y.year - 1, 12, 31)));
    for (int i = 0; i < sizes.newGoods; ++i)
        y.goods.append(makeGood(y, random, ++chapa, QDate(y.year, 1, 2), QDate(y.year, 12, 31)));
    // A stable sort keeps the draw order among goods acquired on the same day, so the renumbering
    // is the same for the same seed.
    std::stable_sort(y.goods.begin(), y.goods.end(),
                     [](const DemoYear::Good &a, const DemoYear::Good &b) { return a.acquired < b.acquired; });
    for (int i = 0; i < y.goods.size(); ++i)
        y.goods[i].chapa = 1001 + i;

    // Write-offs fall mostly on older goods; a few on goods of the year (a
    // vehicle lost in an accident, equipment found faulty).
    QList<int> order(y.goods.size());
    // Identity indexes are shuffled back to front (Fisher–Yates), so write-offs and transfers do
    // not fall on the earliest goods.
    for (int i = 0; i < order.size(); ++i)
        order[i] = i;
    for (int i = int(order.size()) - 1; i > 0; --i)
        order.swapItemsAt(i, random.below(i + 1));
    int writeOffs = 0, transfers = 0;
    for (int i : std::as_const(order)) {
        const auto &g = y.goods[i];
        // A movement is dated no earlier than 2 January and after the acquisition day. A good
        // acquired on 31 December gets a `from` in the next year and is skipped.
        const QDate from = std::max(QDate(y.year, 1, 2), g.acquired.addDays(1));
        if (from > QDate(y.year, 12, 31))
            continue;
        const bool old = g.acquired.year() < y.year;
        // Older goods take write-offs until the quota is met, while goods of the year take one
        // only with a 10% chance. Any good not written off goes to transfers while that quota
        // lasts. Each good gets at most one movement.
        if (writeOffs < sizes.writeOffs && (old || random.chance(0.1))) {
            y.movements.append({g.chapa, g.natur, random.dayBetween(from, QDate(y.year, 12, 31)), QStringLiteral("B")});
            ++writeOffs;
        } else if (transfers < sizes.transfers) {
            y.movements.append({g.chapa, g.natur, random.dayBetween(from, QDate(y.year, 12, 31)), QStringLiteral("T")});
            ++transfers;
        }
    }
    // Movements come out in the shuffled order, so they are sorted by date, with ties kept stable.
    std::stable_sort(y.movements.begin(), y.movements.end(),
                     [](const DemoYear::Movement &a, const DemoYear::Movement &b) { return a.date < b.date; });
}

} // namespace DemoPatrimony
