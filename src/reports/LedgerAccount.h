#pragma once

#include <QString>
#include <optional>

class Database;

// The account typed into the ledger dialog, looked up in the chart.
namespace LedgerAccount {

struct Account {
    QString balco;
    QString titco;
};

// TITCO of the account with exactly this code; nothing when the chart lacks it.
std::optional<QString> title(Database &db, const QString &balco);
// The account the shared chart stands on before anything moves it: its first in
// the chart's order (TIP, D_C, BALCO); nothing when the chart is empty.
std::optional<Account> first(Database &db);
// Shown when a title account (no postings) is typed.
QString titleAccountMessage();

} // namespace LedgerAccount
