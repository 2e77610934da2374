/*
 * Builds a demo municipality in a folder. plan() generates the current year in memory: budget,
 * execution, treasury and patrimony, plus the previous year's journal, each stage from its own
 * fork of one seed. create() checks the options and the folder, then writes the previous year's
 * database and closes it with the program's own closing. It then writes the current year's
 * database and the ini file. Made records each folder and file as it is created, so a failure or a
 * cancellation removes them again. totals() reports the row count and a summed amount for each
 * main table of a database.
 */
#include "demo/DemoMunicipality.h"

#include "demo/DemoBudget.h"
#include "demo/DemoExecution.h"
#include "demo/DemoForcedWrites.h"
#include "demo/DemoPatrimony.h"
#include "demo/DemoProgress.h"
#include "demo/DemoRandom.h"
#include "demo/DemoSizes.h"
#include "demo/DemoTreasury.h"
#include "demo/DemoWriter.h"
#include "data/Database.h"
#include "data/DatabaseCreator.h"
#include "data/Interaction.h"
#include "data/Schema.h"
#include "data/SilentInteraction.h"
#include "data/TransactionGuard.h"
#include "yearend/ClosingRun.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <functional>

namespace {

// The title of every message create() shows.
const QString caption = QStringLiteral("Atenção");

// A folder or file the generation could not make.
struct Failure {
    QString text;
};

// What a failed or stopped generation has to take away again.
class Made {
public:
    // Only folders this call creates are recorded, so existing ones are never removed.
    void dir(const QString &path)
    {
        if (!QFileInfo::exists(path)) {
            if (!QDir().mkpath(path))
                throw Failure{QStringLiteral("Não é possível criar a pasta %1").arg(QDir::toNativeSeparators(path))};
            // Prepended, so undo() removes the deepest folder first. rmdir only removes empty
            // folders.
            m_dirs.prepend(path);
        }
    }
    // Recorded right after creation, so a failure in any later step still takes the file away.
    void file(const QString &path) { m_files.prepend(path); }
    void undo()
    {
        for (const QString &f : std::as_const(m_files))
            QFile::remove(f);
        for (const QString &d : std::as_const(m_dirs))
            QDir().rmdir(d);
    }

private:
    QStringList m_files;
    QStringList m_dirs;
};

// Firebird measures an index's selectivity when the index is made, on an empty
// table here; the optimiser would plan every query of the postings on that.
void recomputeIndexStatistics(Database &db)
{
    QStringList names;
    QSqlQuery q = db.query(
        QStringLiteral("SELECT TRIM(RDB$INDEX_NAME) FROM RDB$INDICES WHERE COALESCE(RDB$SYSTEM_FLAG, 0) <> 1"));
    while (q.next())
        names << q.value(0).toString();
    for (const QString &name : std::as_const(names))
        db.exec(QStringLiteral("SET STATISTICS INDEX \"%1\"").arg(QString(name).replace(u'"', QStringLiteral("\"\""))));
}

// A new fiscal-year database of the town: the schema, the entity and `records`
// in one transaction, then `close` (may be empty). Written without forced
// writes, which are switched on again when the file is complete.
void writeYear(const QString &path, int year, const DemoMunicipality::Plan &plan, DemoProgress &progress, Made &made,
               const std::function<void(DemoWriter &)> &records, const std::function<void(Database &)> &close)
{
    DatabaseCreator::create(path);
    made.file(path);
    // Forced writes go off before the bulk load.
    DemoForcedWrites::set(path, false);
    {
        // The scope closes this connection before the separate attachment below switches forced
        // writes back on.
        Database db(path);
        db.open();
        Schema::install(db);
        {
            TransactionGuard guard(db);
            DemoWriter writer(db, progress);
            writer.entity(plan.current, QString::number(year));
            records(writer);
            guard.commit();
        }
        // Runs after the records are committed, so the closing sees them.
        if (close)
            close(db);
        // Runs after the closing, so the statistics cover every row.
        recomputeIndexStatistics(db);
    }
    DemoForcedWrites::set(path, true);
}

// The previous year is closed by the program's own closing, as the town's
// accountant would close it: result, reversals, payables, totalisation, FINAL.
void closePrevious(Database &db, int year, DemoProgress &progress)
{
    progress.stage(QStringLiteral("Encerrando o exercício de %1...").arg(year));
    // A silent interaction, so the closing asks nothing.
    SilentInteraction quiet;
    ClosingRun closing(db, quiet);
    QStringList failed;
    // Collects the caption, without dots, of every step whose status is not OK, so that a single
    // Failure can name them all.
    closing.run(QStringLiteral("31/12/%1").arg(year), ClosingScope{}, [&failed](ClosingRun::Step step, int outcome) {
        if (ClosingRun::statusText(outcome) != u"OK")
            failed << ClosingRun::caption(step).remove(u'.').trimmed();
    });
    if (!failed.isEmpty())
        throw Failure{QStringLiteral("O encerramento de %1 falhou em %2").arg(year).arg(failed.join(QStringLiteral(", ")))};
}

void writePrevious(const QString &path, const DemoMunicipality::Plan &plan, DemoProgress &progress, Made &made)
{
    // The previous year's database gets the journal, a single allocation for payables, and
    // payables built from the current plan.
    const int year = plan.current.year - 1;
    writeYear(
        path, year, plan, progress, made,
        [&plan](DemoWriter &writer) {
            writer.journal(plan.previousJournal);
            writer.allocations({DemoPreviousYear::payablesAllocation()});
            writer.payables(DemoPreviousYear::payables(plan.current));
        },
        [&progress, year](Database &db) { closePrevious(db, year, progress); });
}

void writeCurrent(const QString &path, const DemoMunicipality::Plan &plan, DemoProgress &progress, Made &made)
{
    // The current year is not closed.
    writeYear(path, plan.current.year, plan, progress, made,
              [&plan](DemoWriter &writer) { writer.execution(plan.current); }, {});
}

void writeIni(const QString &dir, int year, Made &made)
{
    const QString path = DemoMunicipality::iniPath(dir);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text))
        throw Failure{QStringLiteral("Não é possível gravar o arquivo %1").arg(QDir::toNativeSeparators(path))};
    made.file(path);
    // Local mode: no server, the databases under the folder itself.
    const QString text = QStringLiteral("[ZOLV]\nano=%1\nServidor=\nCaminho_Base_Dados=%2/\n").arg(year).arg(dir);
    file.write(text.toUtf8());
}

} // namespace

QString DemoMunicipality::iniPath(const QString &dir)
{
    return dir + QStringLiteral("/Zolv.ini");
}

QString DemoMunicipality::databasePath(const QString &dir, int year)
{
    // For example, a folder /d and the year 2024 give /d/ARQ2024/ZOLV2024.FDB.
    return QStringLiteral("%1/ARQ%2/ZOLV%2.FDB").arg(dir).arg(year);
}

DemoMunicipality::Plan DemoMunicipality::plan(int year, double scale, quint64 seed)
{
    const DemoSizes sizes = DemoSizes::at(scale);
    const DemoRandom root(seed);
    Plan p;
    p.current.year = year;
    // Each stage takes its own fork number. The budget must come before the execution, which reads
    // its allocations, and the previous journal is built from the finished current year.
    DemoRandom budget = root.fork(100), execution = root.fork(200), treasury = root.fork(300),
               patrimony = root.fork(400), previous = root.fork(500);
    DemoBudget::plan(p.current, sizes, budget);
    DemoExecution::run(p.current, sizes, execution);
    DemoTreasury::run(p.current, sizes, treasury);
    DemoPatrimony::run(p.current, sizes, patrimony);
    p.previousJournal = DemoPreviousYear::journal(p.current, sizes, previous);
    return p;
}

bool DemoMunicipality::create(const DemoOptions &options, Interaction &ui)
{
    // !(scale > 0) also rejects NaN.
    if (options.year < 1901 || options.year > 9999 || !(options.scale > 0)) {
        ui.message(QStringLiteral("Ano ou escala inválidos; nada foi alterado."), caption, Interaction::Icon::Warning);
        return false;
    }
    const QString dir = QDir::cleanPath(QDir(options.dir).absolutePath());
    const QString current = databasePath(dir, options.year);
    const QString previous = databasePath(dir, options.year - 1);
    // Refuses if the ini or either database already exists, before anything is touched.
    for (const QString &path : {iniPath(dir), current, previous}) {
        if (QFileInfo::exists(path)) {
            ui.message(QStringLiteral("A pasta %1 já contém um município (%2). Escolha uma pasta vazia; nada foi alterado.")
                           .arg(QDir::toNativeSeparators(dir), QFileInfo(path).fileName()),
                       caption, Interaction::Icon::Warning);
            return false;
        }
    }
    if (QFileInfo::exists(dir) && !QFileInfo(dir).isDir()) {
        ui.message(QStringLiteral("%1 não é uma pasta; nada foi alterado.").arg(QDir::toNativeSeparators(dir)), caption,
                   Interaction::Icon::Warning);
        return false;
    }

    ui.progress(0, 1000, QStringLiteral("Gerando os dados do município de demonstração..."));
    const Plan p = plan(options.year, options.scale, options.seed);
    // The entity is written into both databases, hence twice.
    DemoProgress progress(ui, 2 * DemoWriter::entityRows(p.current) + DemoWriter::executionRows(p.current)
                                  + p.previousJournal.size());
    Made made;
    try {
        // The folders are made inside the try block, so a Failure from Made::dir is caught and
        // undone too.
        made.dir(dir);
        made.dir(QFileInfo(previous).path());
        made.dir(QFileInfo(current).path());
        writePrevious(previous, p, progress, made);
        writeCurrent(current, p, progress, made);
        writeIni(dir, options.year, made);
    } catch (const DemoProgress::Cancelled &) {
        made.undo();
        ui.message(QStringLiteral("Geração do município interrompida pelo usuário; nada foi gravado."), caption,
                   Interaction::Icon::Information);
        return false;
    } catch (const Failure &f) {
        made.undo();
        ui.message(f.text + QStringLiteral("; nada foi gravado."), caption, Interaction::Icon::Error);
        return false;
    } catch (...) {
        made.undo();
        throw;
    }
    ui.progress(1000, 1000);
    return true;
}

QList<DemoMunicipality::Total> DemoMunicipality::totals(Database &db)
{
    static const QList<QPair<const char *, const char *>> tables = {
        {"CONPLA", "SALDO"},      {"CONDIA", "DEBIT"},         {"CONHIS", "0"},        {"CONAUT", "0"},
        {"VINCODIGO", "0"},       {"UNIDADE", "0"},            {"DESFOR", "0"},        {"RECTAB", "0"},
        {"DESDIS", "DOTAC"},      {"RECDIS", "TOTOR"},         {"CADDECRETO", "0"},    {"DESALD", "VALOR"},
        {"DESPES", "VADEM"},      {"PAGAMENTO", "VAPAG"},      {"RECEIT", "VAREC"},    {"DESCON", "SALDOINICIAL"},
        {"ORDCAI", "CREDI-DEBIT"}, {"CADPAT", "VATO3"},        {"MOVBEM", "0"},        {"FRESPA", "PROCESSADO+NPROCESSADO"},
    };
    QList<Total> out;
    for (const auto &t : tables) {
        QSqlQuery q = db.query(QStringLiteral("SELECT COUNT(*), CAST(COALESCE(SUM(%1), 0) AS NUMERIC(18,2)) FROM %2")
                                   .arg(QLatin1String(t.second), QLatin1String(t.first)));
        // An aggregate query always returns one row, so the result of next() is not checked.
        q.next();
        out.append({QLatin1String(t.first), q.value(0).toLongLong(), Money::fromVariant(q.value(1), 2)});
    }
    return out;
}
