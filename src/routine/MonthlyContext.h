#pragma once

#include <QHash>
#include <QList>
#include <QPair>
#include <QString>
#include <memory>
#include <optional>

class ChartOfAccounts;
template <typename Row>
class MonthRows;
struct PaymentRow;
struct ReceiptRow;
using MonthPayments = MonthRows<PaymentRow>;
using MonthReceipts = MonthRows<ReceiptRow>;
class Database;
class Interaction;
class PostingRoutine;
struct RunState;

// What every category of the monthly run works with.
struct MonthlyContext {
    Database &db;
    PostingRoutine &post;
    RunState &state;
    Interaction &ui;
    // The chart the posting routine looks accounts up in.
    ChartOfAccounts &chart;

    // For a category that adds an account to CONPLA: the following lines find it.
    void reloadChart();

    // The exclusion clause for commitments of type RD, for the table or alias
    // given; PARAMEDU is read once per run.
    QString RD(const QString &alias);

    // The month's payments, read on first use and shared by the categories.
    MonthPayments &monthPayments();
    // The month's receipts, likewise.
    MonthReceipts &monthReceipts();

    std::optional<bool> leaveRdOut = std::nullopt;
    // The link pairs each statement listed this month (VINGRUPO, VINCODIGO), by
    // its text: several categories list the pairs of the same tables, which the
    // run never writes, and each listing reads a table of the whole year.
    QHash<QString, QList<QPair<QString, QString>>> linkPairs = {};
    std::shared_ptr<MonthPayments> payments = {};
    std::shared_ptr<MonthReceipts> receipts = {};
    // Journal rows the categories removed this month (their month's old rows).
    qint64 removedLines = 0;
};
