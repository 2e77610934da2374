/*
 * Runs the year's opening. Under a job lock it reads the fiscal year from cadcli, asks before
 * replacing opening rows of condia kinds 1 to 3, finds the previous year's database and the link
 * it was closed for, deletes the chosen kinds, and posts the patrimonial, financial and budget
 * groups dated 1 January through one PostingRoutine and JournalWriter inside a transaction. Chart
 * repair and code conference run after the commit, and each step reports through the Mark
 * callback. readFiscalYear must come before findPreviousYear and the posting date, since both use
 * m_fiscalYear.
 */
#include "yearend/OpeningRun.h"

#include "data/ChartOfAccounts.h"
#include "data/Database.h"
#include "data/JobLock.h"
#include "data/JournalWriter.h"
#include "data/PathError.h"
#include "data/PathResolver.h"
#include "data/StandardHistories.h"
#include "data/TransactionGuard.h"
#include "routine/PostingRoutine.h"
#include "yearend/ChartRepair.h"
#include "yearend/OpeningConference.h"
#include "yearend/OpeningContext.h"
#include "yearend/OpeningGroups.h"
#include "yearend/PreviousYear.h"

#include <stdexcept>

OpeningRun::OpeningRun(Database &db, const PathResolver &paths, Interaction &ui) : m_db(db), m_paths(paths), m_ui(ui)
{
    // The default question offers Yes, No and Cancel with Yes preselected; setThreeWayQuestion
    // replaces it.
    m_threeWay = [this](const QString &text, const QString &caption) {
        return m_ui.question(text, caption, Interaction::Button::Yes | Interaction::Button::No | Interaction::Button::Cancel,
                             Interaction::Button::Yes);
    };
}

OpeningRun::~OpeningRun() = default;

QString OpeningRun::caption(Step step)
{
    switch (step) {
    case Step::Patrimonial:
        return QStringLiteral("Lançando Balanço Patrimonial do Exercício Anterior ................................");
    case Step::Financial:
        return QStringLiteral("Lançando Saldos Financeiros do Exercício Anterior .................................");
    case Step::Budget:
        return QStringLiteral("Lançando Orçamento do Exercício ........................................................");
    case Step::Repair:
        return QStringLiteral("Corrigir Códigos pendentes do Plano de Contas .......................................");
    case Step::Conference:
        return QStringLiteral("Conferência de Códigos do Plano de Contas ...........................................");
    }
    // Reached only for a value outside the enumeration, which gives an empty caption.
    return {};
}

QString OpeningRun::existingRowsQuestion()
{
    return QStringLiteral("Lançamentos iniciais já existentes no diário! Deseja Reinicializar?");
}

QString OpeningRun::manualRowsQuestion()
{
    return QStringLiteral("Caso existam lançamentos iniciais manuais os mesmos serão excluidos! Deseja Continuar?");
}

QString OpeningRun::keepQuestion()
{
    return QStringLiteral("O diário do exercício anterior está finalizado por entidade ou vinculo. \r"
                          "Deseja importar sem apagar os lançamentos patrimoniais já existentes possibilitando assim que "
                          "sejam importados encerramentos patrimoniais de outros vinculos e entidades? \r"
                          "O que fazer com os lançamentos patrimoniais já existentes na abertura?");
}

QString OpeningRun::errorText(const std::exception &error)
{
    // DbError and PathError give their own text; any other exception gives what(), read as UTF-8.
    if (const auto *db = dynamic_cast<const DbError *>(&error))
        return db->driverText();
    if (const auto *path = dynamic_cast<const PathError *>(&error))
        return path->text();
    return QString::fromUtf8(error.what());
}

std::array<bool, 3> OpeningRun::groupsWithoutRows(Database &db)
{
    std::array<bool, 3> without{};
    // Slot ie-1 is true when condia has no row of kind ie; rows only of kind 2 give {true, false,
    // true}.
    for (int ie = 1; ie <= 3; ++ie)
        without[ie - 1] = db.scalar(QStringLiteral("SELECT COUNT(*) from condia where ie=%1").arg(ie)).toInt() == 0;
    return without;
}

void OpeningRun::atualiza_saldo_conpla(Database &db)
{
    // A credit-nature account gets credit minus debit and a debit-nature one gets debit minus
    // credit; with credit 500, debit 200 and 'C' the balance is 300. Rows whose d_c is neither
    // letter keep their saldo.
    db.exec(QStringLiteral(
        "update conpla set saldo=cast(credit as double precision)-cast(debit as double precision) where d_c='C'"));
    db.exec(QStringLiteral(
        "update conpla set saldo=cast(debit as double precision)-cast(credit as double precision) where d_c='D'"));
}

void OpeningRun::readFiscalYear()
{
    QSqlQuery q = m_db.query(QStringLiteral("select * from cadcli"));
    // Only the first cadcli row is read. An empty table gives an empty year, which fails the
    // integer test and throws.
    m_fiscalYear = q.next() ? q.value(QStringLiteral("MEXER")).toString().trimmed() : QString();
    bool numeric = false;
    m_fiscalYear.toInt(&numeric);
    if (!numeric)
        throw std::runtime_error(QStringLiteral("'%1' não é um valor inteiro válido").arg(m_fiscalYear).toStdString());
}

bool OpeningRun::confirm(const Options &options)
{
    // With no group chosen, or no opening rows yet, there is nothing to replace and nothing is
    // asked. Otherwise both questions must be answered Yes, and a No to the first skips the
    // second.
    if (!options.anyGroup())
        return true;
    if (m_db.scalar(QStringLiteral("select count(*) from condia where ie=1 or ie=2 or ie=3")).toInt() == 0)
        return true;
    const QString caption = QString::fromUtf8(ConfirmCaption);
    const int yesNo = Interaction::Button::Yes | Interaction::Button::No;
    return m_ui.question(existingRowsQuestion(), caption, yesNo, Interaction::Button::Yes) == Interaction::Button::Yes &&
           m_ui.question(manualRowsQuestion(), caption, yesNo, Interaction::Button::Yes) == Interaction::Button::Yes;
}

void OpeningRun::findPreviousYear()
{
    // State is reset first, so a missing previous-year file leaves the run unfound with no link
    // rather than keeping an earlier run's values. m_previous is created even then, because run
    // hands m_previous->database() to the context.
    m_previousFound = false;
    m_finalGroup.clear();
    m_finalCode.clear();
    m_previous = std::make_unique<PreviousYear>(m_paths, m_fiscalYear);
    if (!m_previous->arquivo_ano_Anterior())
        return;
    m_previous->open();
    const PreviousYear::Closing closing = m_previous->closing();
    m_finalGroup = closing.vingrupo;
    m_finalCode = closing.vincodigo;
    m_previousFound = true;
    // The current chart's balances are recomputed only when the previous year was found.
    atualiza_saldo_conpla(m_db);
}

void OpeningRun::clearOldRows(const Options &options)
{
    if (options.patrimonial && m_previousFound) {
        // A year closed for one entity or link leaves the patrimonial opening of
        // the others to be imported beside it; the user says whether to keep it.
        bool remove = true;
        // The question is asked only when the previous year was closed for a link and kind-1 rows
        // exist; No or Cancel keeps those rows.
        if (!m_finalGroup.isEmpty() &&
            m_db.scalar(QStringLiteral("select count(*) from condia where ie=1")).toInt() > 0)
            remove = m_threeWay(keepQuestion(), QString::fromUtf8(KeepCaption)) == Interaction::Button::Yes;
        if (remove)
            m_db.exec(QStringLiteral("Delete from condia where ie=1"));
    }
    // Financial and budget rows go without a further question, since confirm already agreed.
    if (options.financial)
        m_db.exec(QStringLiteral("Delete from condia where ie=2"));
    if (options.budget)
        m_db.exec(QStringLiteral("Delete from condia where ie=3"));
}

OpeningRun::Outcome OpeningRun::run(const Options &options, const Mark &mark)
{
    // The lock is held until run returns, which also covers repair and conference after the
    // commit.
    const std::optional<JobLock> lock = JobLock::acquire(m_db, QString::fromUtf8(JobName), m_ui);
    if (!lock)
        return Outcome::Busy;
    readFiscalYear();
    JournalWriter writer(m_db);
    writer.resetCounter();
    if (!confirm(options))
        return Outcome::Declined;

    {
        // The deletions run inside the same transaction as the postings, so an exception or a
        // refused flush before commit leaves them uncommitted too.
        TransactionGuard tx(m_db);
        findPreviousYear();
        clearOldRows(options);

        ChartOfAccounts chart = ChartOfAccounts::load(m_db);
        const StandardHistories histories = StandardHistories::load(m_db);
        PostingRoutine post(writer, chart, histories, m_ui);
        post.setDate(QDate(m_fiscalYear.toInt(), 1, 1));
        post.setBlock(1);
        post.setSkipZeroAmounts(true);
        post.setWarnMissingAccount(false);
        OpeningContext ctx{m_db, m_previous->database(), post, chart, m_ui, m_fiscalYear, m_finalGroup, m_finalCode};
        OpeningGroups groups(ctx);

        if (options.patrimonial) {
            if (m_previousFound) {
                // The mark gets the negation of the group's result, so a group returning true
                // shows "Erro". The fallback's result is not looked at, and its step always shows
                // OK.
                mark(Step::Patrimonial, !groups.patrimonial());
            } else {
                groups.patrimonialFallback();
                mark(Step::Patrimonial, true);
            }
        }
        if (options.financial)
            mark(Step::Financial, !groups.financeiro());
        if (options.budget)
            mark(Step::Budget, !groups.orcamentario());

        // A refused row is told and skipped by the writer; the opening is written
        // whole or not at all.
        if (!writer.flushWhole(m_ui))
            throw std::runtime_error("A base de dados recusou lançamentos da abertura; nada foi gravado.");
        // Reached only when every row was accepted by the writer.
        tx.commit();
    }

    if (options.repair) {
        try {
            // Repair runs after the commit, so a failure marks the step as an error and rethrows
            // while the opening stays written.
            ChartRepair(m_db, m_ui).corrige_plano();
        } catch (...) {
            mark(Step::Repair, false);
            throw;
        }
        mark(Step::Repair, true);
    }
    if (options.conference) {
        // The conference works on the location the resolver gives for "D".
        OpeningConference conference(m_db, m_paths.resolve(QStringLiteral("D")), m_ui);
        mark(Step::Conference, !conference.conferencia());
    }
    return Outcome::Completed;
}
