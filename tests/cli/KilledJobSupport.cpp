#include "KilledJobSupport.h"

#include "data/Database.h"

#include <QProcess>
#include <QSqlQuery>

namespace KilledJobSupport {

namespace {

// One row as text; its hash, summed over a kind, is a digest that does not
// depend on the order the rows were written in.
const char *const content =
    "COALESCE(BALCO,'') || '|' || COALESCE(CAST(DATAE AS VARCHAR(24)),'') || '|' || COALESCE(HISTO,'') || '|' || "
    "COALESCE(CAST(DEBIT AS VARCHAR(24)),'') || '|' || COALESCE(CAST(CREDI AS VARCHAR(24)),'') || '|' || "
    "COALESCE(DISCRI,'') || '|' || COALESCE(VINGRUPO,'') || '|' || COALESCE(VINCODIGO,'') || '|' || COALESCE(TIPO,'')";

QString digest(const QString &row)
{
    return QStringLiteral("SUM(MOD(HASH(%1), 1000000007))").arg(row);
}

} // namespace

CliRun cli(const QStringList &args, int timeoutMs)
{
    QProcess p;
    p.start(QStringLiteral(DIARIO_BINARY_DIR "/src/cli/diario-cli"), args);
    CliRun r;
    if (!p.waitForFinished(timeoutMs)) {
        p.kill();
        p.waitForFinished(10000);
        return r;
    }
    if (p.exitStatus() == QProcess::NormalExit)
        r.status = p.exitCode();
    r.out = QString::fromUtf8(p.readAllStandardOutput());
    r.err = QString::fromUtf8(p.readAllStandardError());
    return r;
}

QMap<QString, QString> kinds(const QString &database, bool numbered)
{
    const QString row = QString::fromLatin1(content);
    const QString sql = QStringLiteral("SELECT IE, COUNT(*), SUM(DEBIT), SUM(CREDI), %1 FROM CONDIA GROUP BY IE")
                            .arg(digest(numbered ? QStringLiteral("COALESCE(SEQ,'') || '#' || ") + row : row));
    Database db(database);
    db.open();
    QSqlQuery q = db.query(sql);
    QMap<QString, QString> m;
    while (q.next())
        m[QStringLiteral("IE %1").arg(q.value(0).toInt())] =
            QStringList{q.value(1).toString(), q.value(2).toString(), q.value(3).toString(), q.value(4).toString()}.join(u' ');
    return m;
}

QString wholeJournal(const QString &database)
{
    Database db(database);
    db.open();
    return db
        .scalar(QStringLiteral("SELECT COUNT(*) || ' ' || COALESCE(%1, 0) FROM CONDIA")
                    .arg(digest(QStringLiteral("COALESCE(IE,'') || '#' || COALESCE(SEQ,'') || '#' || ") + QString::fromLatin1(content))))
        .toString();
}

std::string describe(const QMap<QString, QString> &m)
{
    std::string s;
    for (auto it = m.cbegin(); it != m.cend(); ++it)
        s += it.key().toStdString() + ": " + it.value().toStdString() + "\n";
    return s;
}

} // namespace KilledJobSupport
