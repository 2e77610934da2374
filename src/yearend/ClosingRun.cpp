/*
 * Drives the year-end closing. run checks the typed date, takes the journal job lock, refreshes
 * the journal titles, settles the default link and reads the fiscal year. It then builds one
 * JournalWriter, chart, history list and PostingRoutine, which a ClosingContext shares across the
 * steps. The three steps run in order through runStep, each in its own transaction, and each
 * outcome goes to the caller's Mark. The block reached after REVERSO is kept for the next run, and
 * FINAL is written last.
 */
#include "yearend/ClosingRun.h"

#include "data/ChartOfAccounts.h"
#include "data/Database.h"
#include "data/DbError.h"
#include "data/Interaction.h"
#include "data/JobLock.h"
#include "data/JournalWriter.h"
#include "data/Sql.h"
#include "data/StandardHistories.h"
#include "data/TransactionGuard.h"
#include "routine/PostingRoutine.h"
#include "yearend/ClosingContext.h"
#include "yearend/ClosingResult.h"
#include "yearend/ClosingReversal.h"
#include "yearend/FinalTable.h"

#include <QRegularExpression>
#include <QSqlQuery>

ClosingRun::ClosingRun(Database &db, Interaction &ui) : m_db(db), m_ui(ui) {}

QString ClosingRun::caption(Step step)
{
    switch (step) {
    case Step::Calculo:
        return QStringLiteral("Calculo e Lançamento de Deficit/Superavit .................................");
    case Step::Reverso:
        return QStringLiteral("Reversões de Saldos ................................................................");
    case Step::Balanco:
        return QStringLiteral("Calculo do Balanço ..................................................................");
    }
    // Reached only for a value outside the three steps.
    return {};
}

QString ClosingRun::statusText(int outcome)
{
    // Both 0 (REVERSO stopped for missing payables) and 1 show OK; any other value gives empty
    // text.
    if (outcome == 0 || outcome == 1)
        return QStringLiteral("OK");
    if (outcome == -1)
        return QStringLiteral("FALHA DO SISTEMA");
    return {};
}

QString ClosingRun::noDateMessage()
{
    return QStringLiteral("Entre com a data de finalização do diário a ser lançada!!!");
}

QString ClosingRun::invalidDateMessage()
{
    return QStringLiteral("Data inválida! Verifique!");
}

QString ClosingRun::tabdefMessage(const QString &error)
{
    return QStringLiteral("Atualize a Definição das Tabelas (TABDEF). O seguinte erro ocorreu:") + u' ' + error;
}

bool ClosingRun::refreshTitles(Database &db)
{
    const int differing =
        db.scalar(QStringLiteral("SELECT COUNT(CONDIA.BALCO) AS QUANTOS FROM CONDIA INNER JOIN CONPLA ON "
                                 "CONPLA.BALCO=CONDIA.BALCO WHERE SUBSTRING(CONDIA.TITCO FROM 1 FOR 30)<>SUBSTRING(CONPLA.TITCO "
                                 "FROM 1 FOR 30) "))
            .toInt();
    // One differing row is not enough: with a count of 0 or 1 nothing changes and false is
    // returned.
    if (differing < 2)
        return false;
    // Every row with an account is rewritten, not only the differing ones. An account absent from
    // CONPLA gets a null title, because the subquery finds no row for it.
    db.exec(QStringLiteral("UPDATE CONDIA SET CONDIA.TITCO=(SELECT CAST(SUBSTRING(CONPLA.TITCO FROM 1 FOR 30) AS "
                           "VARCHAR(30)) FROM CONPLA WHERE CONPLA.BALCO=CONDIA.BALCO) WHERE CONDIA.BALCO IS NOT NULL "));
    return true;
}

void ClosingRun::atualiza_descon(Database &db)
{
    // SALDO is computed from the two columns just updated, so the order matters. An account with
    // no cash orders gets null sums and therefore a null SALDO.
    db.exec(QStringLiteral("UPDATE DESCON SET DESCON.CREDI=(SELECT SUM(ORDCAI.CREDI) FROM ORDCAI WHERE "
                           "ORDCAI.CONTA=DESCON.CONTA)"));
    db.exec(QStringLiteral("UPDATE DESCON SET DESCON.DEBIT=(SELECT SUM(ORDCAI.DEBIT) FROM ORDCAI WHERE "
                           "ORDCAI.CONTA=DESCON.CONTA)"));
    db.exec(QStringLiteral("UPDATE DESCON SET DESCON.SALDO=DESCON.CREDI-DESCON.DEBIT"));
}

// A typed group without a typed code takes the group's first code; with no
// code in the group the code of the previous run stays.
void ClosingRun::defaultLink(const ClosingScope &scope)
{
    const QString group = scope.typedGroup();
    const QString code = scope.typedCode();
    // The first link in group and code order supplies both defaults when nothing was typed.
    QSqlQuery first = m_db.query(QStringLiteral("SELECT VINGRUPO, VINCODIGO FROM VINCODIGO ORDER BY VINGRUPO,VINCODIGO"));
    const bool any = first.next();
    if (!group.isEmpty())
        m_group = group;
    else if (any)
        m_group = first.value(0).toString();
    if (!code.isEmpty()) {
        m_code = code;
    } else if (!group.isEmpty()) {
        QSqlQuery q = m_db.query(QStringLiteral("SELECT VINCODIGO FROM VINCODIGO WHERE VINGRUPO=? ORDER BY VINCODIGO"),
                                 {group});
        if (q.next())
            m_code = q.value(0).toString();
    } else if (any) {
        m_code = first.value(1).toString();
    }
}

void ClosingRun::readFiscalYear()
{
    QSqlQuery q = m_db.query(QStringLiteral("select mexer from cadcli"));
    // Only the first CADCLI row counts; with no row the year text is empty.
    m_fiscalYear = q.next() ? q.value(0).toString().trimmed() : QString();
}

void ClosingRun::ATUALIZA(const QDate &date, const ClosingScope &scope)
{
    // By-entity indirect closings send no code. Clearing m_code also changes what defaultCode()
    // returns afterwards.
    if (scope.indirect() && !scope.byLink)
        m_code.clear();
    // The group sent is the typed one, which is empty outside the indirect scope. The code sent is
    // m_code, the default left by defaultLink or this clearing, not the typed code.
    const QString sql = QStringLiteral("EXECUTE PROCEDURE TOTALIZA_DIARIO('") + Sql::dateText(date) + QStringLiteral("','") +
                        Sql::escape(scope.typedGroup()) + QStringLiteral("','") + Sql::escape(m_code) +
                        QStringLiteral("',") + QString::number(scope.tipo) + QStringLiteral(",0)");
    try {
        m_db.exec(sql);
    } catch (const DbError &e) {
        m_ui.message(tabdefMessage(e.driverText()), QString::fromUtf8(TabdefCaption), Interaction::Icon::Error);
        // The message is shown and the error rethrown, so runStep marks the Balanco step failed.
        throw;
    }
    m_ui.progress(100, 100);
}

std::optional<QDate> ClosingRun::closingDate(const QString &dateText, Interaction &ui)
{
    // Text without a single digit counts as no date rather than as an invalid one.
    if (!dateText.contains(QRegularExpression(QStringLiteral("[0-9]")))) {
        ui.message(noDateMessage(), QString::fromUtf8(Caption), Interaction::Icon::Warning);
        return std::nullopt;
    }
    // The trimmed text must give day, month and four-digit year in that order; an impossible day
    // gives an invalid date.
    const QDate date = QDate::fromString(dateText.trimmed(), QStringLiteral("dd/MM/yyyy"));
    if (!date.isValid()) {
        ui.message(invalidDateMessage(), QString::fromUtf8(InvalidDateCaption), Interaction::Icon::Information);
        return std::nullopt;
    }
    return date;
}

ClosingRun::Outcome ClosingRun::run(const QString &dateText, const ClosingScope &scope, const Mark &mark)
{
    const std::optional<QDate> typed = closingDate(dateText, m_ui);
    if (!typed)
        return Outcome::Refused;
    const QDate date = *typed;
    // The lock object lives to the end of run, covering the three steps and FINAL.
    const std::optional<JobLock> lock = JobLock::acquire(m_db, QString::fromUtf8(JobName), m_ui);
    if (!lock)
        return Outcome::Refused;

    // These three run before the context is built, since it is given m_fiscalYear, m_group and
    // m_code.
    refreshTitles(m_db);
    defaultLink(scope);
    readFiscalYear();

    // One line counter for the whole run, as the journal is opened once for it:
    // the rows of the three steps follow each other.
    JournalWriter writer(m_db);
    writer.resetCounter();
    ChartOfAccounts chart = ChartOfAccounts::load(m_db);
    const StandardHistories histories = StandardHistories::load(m_db);
    PostingRoutine post(writer, chart, histories, m_ui);
    post.setDate(date);
    // Posting starts at the block saved by the previous run, with the missing-account warning
    // switched off.
    post.setBlock(m_block);
    post.setWarnMissingAccount(false);
    ClosingContext ctx{m_db, writer, post, chart, histories, m_ui, date, scope, m_fiscalYear, m_group, m_code};

    // One transaction per step: its deletions and its rows go together or not at all.
    const auto runStep = [&](Step step, const std::function<int()> &work) {
        // Any path that does not reach the commit keeps -1, the failed mark.
        int outcome = -1;
        try {
            TransactionGuard tx(m_db);
            outcome = work();
            // A step whose rows fail to flush is not committed and counts as failed, even when its
            // work returned normally.
            if (writer.flushWhole(m_ui))
                tx.commit();
            else
                outcome = -1;
        } catch (const DbError &e) {
            // A step refused by its own statements shows as "ERRO"; a database that
            // failed itself (a full disk, a lost server) is told, or the user would
            // see the marks without their reason.
            if (Database::failedItself(e.driverText()))
                m_ui.message(JournalWriter::refusalMessage(e.driverText()), QString::fromUtf8(JournalWriter::RefusalCaption),
                             Interaction::Icon::Error);
            outcome = -1;
        } catch (const std::exception &) {
            outcome = -1;
        }
        // discardPending runs after every step, committed or not, and every step is marked
        // whatever its outcome.
        writer.discardPending();
        mark(step, outcome);
    };
    runStep(Step::Calculo, [&] {
        ClosingResult(ctx).CALCULO();
        atualiza_descon(m_db);
        return 1;
    });
    runStep(Step::Reverso, [&] { return ClosingReversal(ctx).REVERSO(); });
    // Saved so the next run's setBlock continues from here.
    m_block = post.block();
    runStep(Step::Balanco, [&] {
        ATUALIZA(date, scope);
        return 1;
    });
    // FINAL is written after all three steps even if some failed, with the trimmed date text as
    // typed.
    FinalTable::write(m_db, scope, dateText.trimmed());
    return Outcome::Completed;
}
