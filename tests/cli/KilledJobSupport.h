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

// Per entry kind ("IE 8"): rows, debits, credits and a digest of the rows'
// contents (account, date, history, amounts, text, link), numbering left out.
// With `numbered` the digest takes in each row's SEQ as well.
QMap<QString, QString> kinds(const QString &database, bool numbered = false);
// The whole journal, numbering included, as one fingerprint.
QString wholeJournal(const QString &database);

std::string describe(const QMap<QString, QString> &m);

} // namespace KilledJobSupport
