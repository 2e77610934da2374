#include "KilledJobSupport.h"

#include "TestDatabase.h"
#include "data/Database.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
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

QString openedDemo()
{
    static const QString dir = [] {
        const QString d = TestDatabase::workDir() + QStringLiteral("/demo-opened");
        QDir(d).removeRecursively();
        const bool made = cli({QStringLiteral("demo"), QStringLiteral("--dir"), d, QStringLiteral("--year"), QStringLiteral("2026"),
                               QStringLiteral("--scale"), QStringLiteral("1")})
                              .status
                == 0
            && cli({QStringLiteral("--ini"), d + QStringLiteral("/Zolv.ini"), QStringLiteral("--yes"), QStringLiteral("opening")}).status
                == 0;
        return made ? d : QString();
    }();
    return dir;
}

QString copyOpenedDemo(const QString &dir)
{
    QDir(dir).removeRecursively();
    for (const QString file : {QStringLiteral("ARQ2025/ZOLV2025.FDB"), QStringLiteral("ARQ2026/ZOLV2026.FDB")}) {
        QDir().mkpath(QFileInfo(dir + u'/' + file).path());
        QFile::copy(openedDemo() + u'/' + file, dir + u'/' + file);
    }
    const QString ini = dir + QStringLiteral("/Zolv.ini");
    QFile f(ini);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(QStringLiteral("[ZOLV]\nano=2026\nServidor=\nCaminho_Base_Dados=%1/\n").arg(dir).toUtf8());
    return ini;
}

namespace {

QMap<QString, QString> fingerprints(const QString &database, const QString &row, bool byMonth)
{
    const QString key = byMonth ? QStringLiteral("IE, EXTRACT(MONTH FROM DATAE)") : QStringLiteral("IE");
    const QString sql = QStringLiteral("SELECT %1, COUNT(*), SUM(DEBIT), SUM(CREDI), %2 FROM CONDIA GROUP BY %1").arg(key, digest(row));
    Database db(database);
    db.open();
    QSqlQuery q = db.query(sql);
    QMap<QString, QString> m;
    const int first = byMonth ? 2 : 1;
    while (q.next()) {
        QString name = QStringLiteral("IE %1").arg(q.value(0).toInt());
        if (byMonth)
            name += QStringLiteral(", mês %1").arg(q.value(1).toInt());
        QStringList values;
        for (int i = first; i < first + 4; ++i)
            values << q.value(i).toString();
        m[name] = values.join(u' ');
    }
    return m;
}

} // namespace

QMap<QString, QString> kinds(const QString &database, bool numbered)
{
    const QString row = QString::fromLatin1(content);
    return fingerprints(database, numbered ? QStringLiteral("COALESCE(SEQ,'') || '#' || ") + row : row, false);
}

QMap<QString, QString> monthKinds(const QString &database)
{
    return fingerprints(database, QString::fromLatin1(content), true);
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
