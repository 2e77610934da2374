#pragma once

#include <QMap>
#include <QString>
#include <QStringList>
#include <string>

// What the tests that kill a job (or its server) share: the command line run as
// a child process, and the journal read as fingerprints that tell whether a part
// of it holds its old rows, its complete new ones, or something in between.
namespace KilledJobSupport {

struct CliRun {
    int status = -1; // -1: killed, crashed or still running at the deadline
    QString out;
    QString err;
};

// Runs diario-cli with `args`; `timeoutMs` bounds the wait.
CliRun cli(const QStringList &args, int timeoutMs = 120000);

// An opened scale-1 town of 2026, made once per test process: the directory
// that holds ARQ2025/ and ARQ2026/ (empty when the program failed).
QString openedDemo();
// Copies that town into `dir` (its Zolv.ini included) and returns the ini's path.
QString copyOpenedDemo(const QString &dir);

// Per entry kind ("IE 8"): rows, debits, credits and a digest of the rows'
// contents (account, date, history, amounts, text, link), numbering left out.
// With `numbered` the digest takes in each row's SEQ as well.
QMap<QString, QString> kinds(const QString &database, bool numbered = false);
// The same per month and entry kind ("IE 8, mês 3").
QMap<QString, QString> monthKinds(const QString &database);
// The whole journal, numbering included, as one fingerprint.
QString wholeJournal(const QString &database);

std::string describe(const QMap<QString, QString> &m);

} // namespace KilledJobSupport
